#pragma once

#include "EditorTestSupport.h"
#include "editor/GateControlsComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace GateControlsTests
{
    // A mouse event as a control (or one of its inner parts) passes it on to
    // the listeners registered on it: the event's component is that control.
    inline juce::MouseEvent mouseEventFor (juce::Component& component)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &component, &component, now, {}, now, 1, false };
    }

    // One sequence's panel on its own, over a processor in a temporary home,
    // at the size it has in a 1000 x 500 editor.
    struct PanelFixture
    {
        explicit PanelFixture (juce::String sequenceTag = "S2")
            : tag (std::move (sequenceTag))
        {
            panel = std::make_unique<Brevant::GateControlsComponent> (processor->valueTreeState, tag, &helpText,
                                                                      &processor->sequencerState, juce::StringPairArray());
            panel->setBounds (0, 0, 962, 153);
        }

        ~PanelFixture()
        {
            panel.reset();
            processor.reset();
        }

        template <typename ControlType>
        ControlType& control (const juce::String& componentId) const
        {
            if (auto* found = dynamic_cast<ControlType*> (panel->findChildWithID (componentId)))
                return *found;

            throw std::runtime_error (("no control " + componentId).toStdString());
        }

        juce::Slider& slider (const juce::String& componentId) const    { return control<juce::Slider> (componentId); }
        juce::ComboBox& lengthBox() const                               { return control<juce::ComboBox> ("LENGTH.ID"); }
        juce::TextButton& button (const juce::String& componentId) const { return control<juce::TextButton> (componentId); }

        juce::RangedAudioParameter& parameter (const juce::String& baseName) const
        {
            if (auto* found = processor->valueTreeState.getParameter (baseName + tag))
                return *found;

            throw std::runtime_error (("no parameter " + baseName + tag).toStdString());
        }

        // Sets this sequence's parameter from its real value, as a host would.
        void set (const juce::String& baseName, float value) const
        {
            auto& p = parameter (baseName);
            p.setValueNotifyingHost (p.convertTo0to1 (value));
        }

        float value (const juce::String& baseName) const
        {
            auto& p = parameter (baseName);
            return p.convertFrom0to1 (p.getValue());
        }

        void hover (juce::Component& component) const    { panel->mouseEnter (mouseEventFor (component)); }
        void leave (juce::Component& component) const    { panel->mouseExit (mouseEventFor (component)); }

        // The value box under an envelope knob.
        static juce::Label& valueBox (juce::Slider& knob)
        {
            for (auto* child : knob.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return *label;

            throw std::runtime_error ("no value box");
        }

        MolvTests::ScopedTemporaryHome home;
        std::unique_ptr<TemplateProcessor> processor = std::make_unique<TemplateProcessor>();
        juce::String tag;
        juce::String helpText;
        std::unique_ptr<Brevant::GateControlsComponent> panel;
    };
}

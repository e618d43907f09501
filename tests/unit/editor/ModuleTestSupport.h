#pragma once

#include "EditorTestSupport.h"
#include "editor/ComponentModule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace ModuleTests
{
    // A mouse event as the framework hands it to a component or its listeners:
    // position relative to the event's component, pressed where it is.
    inline juce::MouseEvent mouseEventAt (juce::Component& eventComponent, juce::Point<float> position,
                                          juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY, &eventComponent, &eventComponent, now, position, now, 1, false };
    }

    inline juce::MouseEvent mouseEventAt (juce::Component& eventComponent)
    {
        return mouseEventAt (eventComponent, eventComponent.getLocalBounds().getCentre().toFloat());
    }

    // Records the areas that repaints below a component reach it with, in its
    // own coordinates: a stand-in for the window that a headless component
    // lacks. The component owns it (see recordRepaints).
    class RepaintRecorder : public juce::CachedComponentImage
    {
    public:
        explicit RepaintRecorder (juce::Component& top) : component (top) {}

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override                                { areas.push_back (component.getLocalBounds()); return true; }
        bool invalidate (const juce::Rectangle<int>& area) override  { areas.push_back (area); return true; }
        void releaseResources() override {}

        // The distinct areas repainted, in a fixed order.
        std::vector<juce::Rectangle<int>> distinctAreas() const
        {
            auto sorted = areas;
            const auto before = [] (const juce::Rectangle<int>& a, const juce::Rectangle<int>& b)
            {
                return std::make_tuple (a.getX(), a.getY(), a.getWidth(), a.getHeight())
                     < std::make_tuple (b.getX(), b.getY(), b.getWidth(), b.getHeight());
            };
            std::sort (sorted.begin(), sorted.end(), before);
            sorted.erase (std::unique (sorted.begin(), sorted.end()), sorted.end());
            return sorted;
        }

        std::vector<juce::Rectangle<int>> areas;

    private:
        juce::Component& component;
    };

    // Makes the component visible and records what reaches it from then on.
    inline RepaintRecorder& recordRepaints (juce::Component& top)
    {
        auto* recorder = new RepaintRecorder (top);
        top.setVisible (true);
        top.setCachedComponentImage (recorder);
        recorder->areas.clear();
        return *recorder;
    }

    // The sequence whose three panels the module shows, or -1 when the shown
    // panels do not belong to exactly one sequence.
    inline int shownSequence (Brevant::ComponentModule& module)
    {
        int shown = -1;

        for (int i = 0; i < Brevant::ComponentModule::numSequences; ++i)
        {
            const auto amp = module.getAmpList (i).isVisible();
            const auto pan = module.getPanList (i).isVisible();
            const auto panel = module.getControlsPanel (i).isVisible();

            if (amp != pan || pan != panel)
                return -1;

            if (amp)
            {
                if (shown != -1)
                    return -1;

                shown = i;
            }
        }

        return shown;
    }

    // Stops every row's timer, so that a test drives the ticks itself.
    inline void stopRowTimers (Brevant::ComponentModule& module)
    {
        for (int i = 0; i < Brevant::ComponentModule::numSequences; ++i)
        {
            module.getAmpList (i).getRow().stopTimer();
            module.getPanList (i).getRow().stopTimer();
        }
    }
}

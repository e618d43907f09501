/*
 * Declares the header component, which owns its widgets, their parameter attachments, their
 * look-and-feel objects and the table of help sentences. The order of the members is part of the
 * design: construction follows it and destruction reverses it, and several members use others
 * declared earlier. The destructor therefore takes the attachments and looks off the widgets by
 * hand before the members go.
 */
#pragma once

#include "HelpSentences.h"
#include "PresetsContainer.h"
#include "lookandfeel/LNF_WhiteSliderGeneric.h"
#include "lookandfeel/LNF_WhiteSliderIO.h"
#include "lookandfeel/LNF_WhiteTextButtonGeneric.h"
#include "lookandfeel/LNF_WhiteTextButtonQob.h"
#include "lookandfeel/LNF_WhiteTextButtonSoftClip.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Brevant
{
    // The top strip of the editor: input and output level, pre-amp, master mix,
    // soft clip and bypass, an invisible thank-you area, and the preset bar.
    // The pre-amp only works while the soft clipper is on, so its knob is
    // enabled (and drawn in colour) only then.
    class HeaderContainer : public juce::Component
    {
    public:
        // The value tree state is kept by reference and the help text by pointer, so both must
        // outlive this component.
        HeaderContainer (Service::PresetManager& presetManager, juce::AudioProcessorValueTreeState& valueTreeState,
                         juce::String* helpText, juce::StringPairArray skinAssets);
        ~HeaderContainer() override;

        // These handlers receive the component's own mouse events as well as those of the widgets
        // it listens to.
        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void resized() override;

        // The value sentences the level and mix controls write while they move.
        static juce::String describeLevelValue (double value);
        // Expects the slider's value from 0 to 1, as do the other two describe functions.
        static juce::String describePreampValue (double value);
        static juce::String describeMasterMixValue (double value);

        PresetsContainer& getPresetsContainer() noexcept    { return presetsContainer; }

    private:
        using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
        using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

        juce::AudioProcessorValueTreeState& valueTreeState;

        // Declared before the widgets, the attachments would by default be destroyed after them,
        // while each still has to detach from its widget. The destructor resets them first for
        // that reason.
        std::unique_ptr<ButtonAttachment> bypassAttachment;
        std::unique_ptr<ButtonAttachment> softClipAttachment;
        std::unique_ptr<SliderAttachment> inputAttachment;
        std::unique_ptr<SliderAttachment> outputAttachment;
        std::unique_ptr<SliderAttachment> preampAttachment;
        std::unique_ptr<SliderAttachment> masterMixAttachment;

        juce::TextButton bypassButton;
        juce::Slider inputSlider;
        juce::Slider outputSlider;
        juce::Slider preampSlider;
        juce::Slider masterMixSlider;
        juce::TextButton softClipButton;
        juce::TextButton thanksButton;

        juce::String* helpText;
        juce::StringPairArray skinAssets;

        // Must stay below skinAssets, which is passed to its constructor and has to be initialised
        // by then.
        PresetsContainer presetsContainer;

        // Must stay above helpSentences, whose table is filled from these strings during
        // construction.
        juce::String inputId, outputId, preampId, masterMixId, softClipId, bypassId, thanksId;

        // Shared by the input and output sliders, so a change to its state would show on both.
        LNF_WhiteSliderIO ioLookAndFeel;
        // Separate from the master mix look although the type is the same: disabledLook is
        // switched with the soft clipper and must affect the pre-amp knob alone.
        LNF_WhiteSliderGeneric preampLookAndFeel;
        LNF_WhiteSliderGeneric masterMixLookAndFeel;
        LNF_WhiteTextButtonSoftClip softClipLookAndFeel;
        LNF_WhiteTextButtonQob bypassLookAndFeel;
        LNF_WhiteTextButtonGeneric thanksLookAndFeel;

        // Declared last and so destroyed first; the sliders' change handlers write through it and
        // must not run after that.
        HelpSentences helpSentences;

        void setUpSlider (juce::Slider& slider, juce::Slider::SliderStyle style, const juce::String& parameterId,
                          std::unique_ptr<SliderAttachment>& attachment, juce::LookAndFeel& widgetLookAndFeel,
                          const juce::String& componentId);
        void setUpToggleButton (juce::TextButton& button, const juce::String& parameterId,
                                std::unique_ptr<ButtonAttachment>& attachment, const juce::String& caption,
                                juce::LookAndFeel& widgetLookAndFeel, const juce::String& componentId);

        void updateHelpText (const juce::MouseEvent& event);

        void onInputValueChange();
        void onOutputValueChange();
        void onPreampValueChange();
        void onMasterMixValueChange();
        void onSoftClipClick();
        // Called once at the end of the widget setup and again on each change, so the knob is
        // right before the first click.
        void followSoftClip();

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderContainer)
    };
}

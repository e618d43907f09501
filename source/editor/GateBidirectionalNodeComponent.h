#pragma once

#include "HelpSentences.h"
#include "lookandfeel/LNF_WhiteSliderPan.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Brevant
{
    // One pan step: a small vertical slider bound to the step's pan parameter,
    // from full left at the bottom to full right at the top.
    class GateBidirectionalNodeComponent : public juce::Component
    {
    public:
        GateBidirectionalNodeComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String* helpText,
                                        juce::String rowPrefix, juce::String stepName, juce::StringPairArray skinAssets);
        ~GateBidirectionalNodeComponent() override;

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void resized() override;

        juce::Slider& getSlider() noexcept                  { return slider; }
        bool hasDisabledLook() const noexcept               { return panLookAndFeel.disabledLook; }

        // The sentence for a pan value from -1 (full left) to +1 (full right):
        // the two sides' shares of the pan position, in tenths of a percent,
        // always adding up to 100.
        static juce::String panValueText (double pan);

        static constexpr const char* componentId = "PAN.ID";
        static constexpr const char* sentence = "Set the pan for the gate.";

    private:
        friend class GateBidirectionalRowComponent;

        // The slider's onValueChange: whatever moved the value.
        void describePanValue();

        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
        juce::Slider slider;
        juce::String* helpText;
        const HelpSentences help;
        juce::AudioProcessorValueTreeState& valueTreeState;
        LNF_WhiteSliderPan panLookAndFeel;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateBidirectionalNodeComponent)
    };
}

#pragma once

#include "HelpSentences.h"
#include "lookandfeel/LNF_BoundLinearWhiteSequenceSlider.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Brevant
{
    // The sequence selector: a strip of eight tabs over a slider bound to
    // SEQUENCE. A press selects the tab under it.
    class GateSequenceComponent : public juce::Component
    {
    public:
        static constexpr int numTabs = 8;

        GateSequenceComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String* helpText,
                               juce::StringPairArray skinAssets);
        ~GateSequenceComponent() override;

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void resized() override;

        juce::Slider& getSequenceSlider() noexcept    { return sequenceSlider; }

        // The tab under a press at x in a selector of the given width: the
        // eighth of the width that holds x. A press on the boundary between two
        // eighths selects the right-hand one; a press at or left of the left
        // edge selects the first tab, one at or beyond the right edge the last.
        static int tabForPress (int x, int width) noexcept;

        static constexpr const char* componentId = "SEQUENCE.ID";
        static constexpr const char* sentence = "Select which sequence to play.";

    private:
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sequenceAttachment;
        juce::StringPairArray skinAssets;
        juce::String* helpText;
        const HelpSentences help;
        LNF_BoundLinearWhiteSequenceSlider sequenceLookAndFeel;
        juce::Slider sequenceSlider;
        juce::AudioProcessorValueTreeState& valueTreeState;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateSequenceComponent)
    };
}

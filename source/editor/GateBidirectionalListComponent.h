/*
 * Declares a thin wrapper that gives one sequence's pan row its parameter prefix and its bounds,
 * while the row itself holds the steps.
 */
#pragma once

#include "GateBidirectionalRowComponent.h"
#include "HelpSentences.h"
#include "core/SequencerState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant
{
    // One sequence's pan gate list: the row of its 32 "PAN_ROW" steps.
    class GateBidirectionalListComponent : public juce::Component
    {
    public:
        GateBidirectionalListComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String sequenceTag,
                                        juce::String* helpText, SequencerState* sequencerState,
                                        juce::StringPairArray skinAssets);
        ~GateBidirectionalListComponent() override;

        void mouseExit (const juce::MouseEvent& event) override;
        void resized() override;

        GateBidirectionalRowComponent& getRow() noexcept    { return row; }

    private:
        // Borrowed, like the sequencer pointer passed on to the row: the list does not delete it,
        // so the string has to outlive the list.
        juce::String* helpText;
        const HelpSentences help;
        GateBidirectionalRowComponent row;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateBidirectionalListComponent)
    };
}

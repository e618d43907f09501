/*
 * Owns one gate row by value and passes it the parameter state, help text and sequencer pointer;
 * polling and step display happen in the row.
 */
#pragma once

#include "GateRowComponent.h"
#include "HelpSentences.h"
#include "core/SequencerState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant
{
    // One sequence's amplitude gate list: the row of its 32 "AMP_ROW" steps.
    class GateListComponent : public juce::Component
    {
    public:
        GateListComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String sequenceTag,
                           juce::String* helpText, SequencerState* sequencerState, juce::StringPairArray skinAssets);
        ~GateListComponent() override;

        void mouseExit (const juce::MouseEvent& event) override;
        void resized() override;

        // The reference is valid only while this list exists.
        GateRowComponent& getRow() noexcept    { return row; }

    private:
        juce::String* helpText;
        // Holds no sentences, so it serves just to clear; the row and its nodes bring their own.
        const HelpSentences help;
        GateRowComponent row;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateListComponent)
    };
}

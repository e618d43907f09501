#pragma once

#include "core/SequencerState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant
{
    // The middle of the editor: the sequence selector and, for each of the eight
    // sequences, its amplitude row, pan row and controls panel.
    class ComponentModule : public juce::Component
    {
    public:
        ComponentModule (juce::AudioProcessorValueTreeState& valueTreeState, juce::String* helpText,
                         SequencerState* sequencerState, juce::StringPairArray skinAssets);
        ~ComponentModule() override;

    private:
        juce::StringPairArray skinAssets;
        SequencerState* sequencerState;
        juce::String* helpText;
        juce::AudioProcessorValueTreeState& valueTreeState;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentModule)
    };
}

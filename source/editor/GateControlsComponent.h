#pragma once

#include "core/SequencerState.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant
{
    // One sequence's controls panel: length, envelope, sync, rate, swing,
    // filter, pan amount, mix and reverse.
    class GateControlsComponent : public juce::Component
    {
    public:
        GateControlsComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String sequenceTag,
                               juce::String* helpText, SequencerState* sequencerState,
                               juce::StringPairArray skinAssets);
        ~GateControlsComponent() override;

    private:
        juce::AudioProcessorValueTreeState& valueTreeState;
        juce::StringPairArray skinAssets;
        juce::String sequenceTag;
        juce::String* helpText;
        SequencerState* sequencerState;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateControlsComponent)
    };
}

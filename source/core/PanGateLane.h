#pragma once

#include "PanGateRow.h"

// One sequence's pan lane. It has no clock of its own: it follows the step the
// amplitude lane publishes.
class PanGateLane
{
public:
    PanGateLane (juce::AudioProcessorValueTreeState& parameterState,
                 const juce::String& tag,
                 SequencerState* shared);
    ~PanGateLane();

    juce::AudioProcessorValueTreeState& parameterState;
    SequencerState* const sharedState;
    const juce::String prefix;
    const juce::String tag;
    PanGateRow row;
    float sampleRate = 44100.0f;

private:
    JUCE_DECLARE_NON_COPYABLE (PanGateLane)
};

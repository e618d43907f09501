#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Replaces the whole parameter state with a restored tree (a host state block
// or a preset file). A parameter the tree has no usable value for keeps the
// value it has: the framework would otherwise reset a parameter without a
// "PARAM" child to its default, and let a value that is not a number through.
class StateRestorer
{
public:
    static void replaceState (juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState);

    // The restored tree with a "PARAM" child holding the current value for every
    // parameter it lacks, and the current value in place of any value that is
    // not a finite number.
    static juce::ValueTree completeState (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState);
};

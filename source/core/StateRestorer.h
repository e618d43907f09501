#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Replaces the whole parameter state with a restored tree (a host state block
// or a preset file). The framework applies every child that carries a
// parameter's ID, in order, so a later one would win whatever it holds; it
// resets a parameter without a "PARAM" child to its default, lets a value that
// is not a number through, and keeps every duplicate in the state it saves
// next. Here each parameter ends with exactly one "PARAM" child and a usable
// value.
class StateRestorer
{
public:
    static void replaceState (juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState);

    // The restored tree with one "PARAM" child per parameter. Of the children
    // carrying a parameter's ID, the last "PARAM" child whose value is a finite
    // number (or that has none, which the framework reads as the default) stays
    // and the others go. A parameter left without one gets a new "PARAM" child
    // holding its current value, or its default when the current value is not
    // a finite number.
    static juce::ValueTree completeState (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState);
};

#pragma once

#include "PanGateStep.h"

#include <array>

// The 32 pan steps of one sequence.
class PanGateRow
{
public:
    PanGateRow (juce::AudioProcessorValueTreeState& parameterState,
                const juce::String& tag,
                SequencerState* shared,
                const juce::String& prefix);
    ~PanGateRow();

    // Appends the 32 pan step parameters of this tag.
    void addPanStepParameters (Molv::ParameterList& parameters) const;

    void prepare (float newSampleRate, float blockSize);

    // Per block for the playing sequence: follows the clock's step and updates its panner.
    void update() noexcept;

    // Pans a stereo block in place with the current step's panner.
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

    juce::AudioProcessorValueTreeState& parameterState;
    SequencerState* const sharedState;
    const juce::String prefix;
    const juce::String tag;
    int currentStep = 0;
    float sampleRate = 44100.0f;
    const juce::StringArray stepNames;
    std::array<PanGateStep, Molv::numSteps> steps;

private:
    JUCE_DECLARE_NON_COPYABLE (PanGateRow)
};

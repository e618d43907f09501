#pragma once

#include "EngineDefinitions.h"
#include "SequencerState.h"

#include <juce_dsp/juce_dsp.h>

#include <atomic>

// One pan step: its pan parameter and its own panner, whose gain ramp carries
// over from the last time the step played.
class PanGateStep
{
public:
    PanGateStep (const juce::String& prefix,
                 const juce::String& tag,
                 const juce::String& name,
                 juce::AudioProcessorValueTreeState& parameterState,
                 SequencerState* shared);
    ~PanGateStep();

    void prepare (float newSampleRate);

    // Scales the step's pan value by the published pan amount and hands it to the panner.
    void update() noexcept;

    juce::String getParameterId() const   { return prefix + tag + name; }

    std::atomic<float>* rawPan = nullptr;
    const juce::String name;
    const juce::String prefix;
    const juce::String tag;
    juce::AudioProcessorValueTreeState& parameterState;
    SequencerState* const sharedState;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> smoothedPan { 0.0f };
    float sampleRate = 44100.0f;
    juce::dsp::Panner<float> panner;

private:
    float pannerPan = 0.0f;

    JUCE_DECLARE_NON_COPYABLE (PanGateStep)
};

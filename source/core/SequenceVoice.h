#pragma once

#include "EngineDefinitions.h"
#include "SequencerState.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <limits>

// One sequence's settings and channel strip: it caches and smooths the
// sequence's parameters, drives its filter and dry/wet mixer, and publishes the
// playing sequence's settings for the step clock, the envelope and the pan lane.
class SequenceVoice
{
public:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    SequenceVoice (juce::AudioProcessorValueTreeState& parameterState,
                   const juce::String& tag,
                   SequencerState* shared);
    ~SequenceVoice();

    // Appends RATE to SWING_AMOUNT of this tag, with the global INPUT and OUTPUT
    // levels after PANAMOUNT in the block of "S0".
    void addSequenceParameters (Molv::ParameterList& parameters) const;

    void prepare (float newSampleRate, float newBlockSize);
    void update (float ppqPosition, float bpm);

    static float lengthForIndex (int index) noexcept;
    float cutoffToHz (float value) const noexcept;

    const juce::String tag;
    juce::AudioProcessorValueTreeState& parameterState;
    SequencerState* const sharedState;
    float sampleRate = 44100.0f;
    float blockSize = 512.0f;
    float rate = 0.0f;
    float attack = 0.0f, decay = 0.0f;
    float sustain = 0.0f;
    float release = 0.0f;
    float lengthSteps = 0.0f;
    float cutoff = 0.0f;
    float filterMode = 0.0f;
    float inputLevel = 0.0f, outputLevel = 0.0f;
    float mix = 0.0f;
    float syncMode = 0.0f;
    float panAmount = 0.0f;
    float swingAmount = 0.1f;
    bool swingOn = false;
    juce::dsp::DryWetMixer<float> mixer;
    juce::dsp::StateVariableTPTFilter<float> filter;

    std::atomic<float>* rateValue = nullptr;
    std::atomic<float>* attackValue = nullptr;
    std::atomic<float>* decayValue = nullptr;
    std::atomic<float>* sustainValue = nullptr;
    std::atomic<float>* releaseValue = nullptr;
    std::atomic<float>* lengthValue = nullptr;
    std::atomic<float>* cutoffValue = nullptr;
    std::atomic<float>* filterModeValue = nullptr;
    std::atomic<float>* inputValue = nullptr;
    std::atomic<float>* outputValue = nullptr;
    std::atomic<float>* mixValue = nullptr;
    std::atomic<float>* syncValue = nullptr;
    std::atomic<float>* panAmountValue = nullptr;
    std::atomic<float>* swingModeValue = nullptr;
    std::atomic<float>* swingAmountValue = nullptr;

    Smoothed smoothedAttack, smoothedDecay, smoothedSustain, smoothedRelease, smoothedCutoff,
             smoothedInput, smoothedOutput, smoothedMix, smoothedPanAmount;

    const juce::NormalisableRange<float> cutoffRange { 20.0f, 21000.0f, 0.0f, 0.25f, false };

private:
    void setCutoff (float value) noexcept;

    float appliedCutoffValue = std::numeric_limits<float>::quiet_NaN();
    Molv::WetProportion mixProportion;
    void setFilterType() noexcept;

    JUCE_DECLARE_NON_COPYABLE (SequenceVoice)
};

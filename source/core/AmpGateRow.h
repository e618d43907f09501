#pragma once

#include "EngineDefinitions.h"
#include "SequencerState.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

// The amplitude gate of one sequence: 32 on/off steps, one envelope that opens
// at an On step and closes at an Off step, and a two-channel ring holding the
// latest step of input so that a step can be played backwards.
// The step clock of the owning lane writes the public step fields every block.
class AmpGateRow
{
public:
    static constexpr int ringCapacity = 200000;

    AmpGateRow (juce::AudioProcessorValueTreeState& parameterState,
                const juce::String& tag,
                SequencerState* shared,
                const juce::String& prefix);
    ~AmpGateRow();

    // Appends the 32 step switches, then REVERSE_MODE and LOOP_MODE of this tag.
    void addStepParameters (Molv::ParameterList& parameters) const;

    void prepare (float newSampleRate, float blockSize);
    void process (juce::dsp::AudioBlock<float>& block);

    // Hands the envelope new settings. Unchanged settings are not passed on,
    // and while a release is running they wait until it ends or the next step
    // opens: the envelope would otherwise recompute its release rate from the
    // sustain level and cut the running release short. An Off step during the
    // release restarts it with the waiting release time.
    void setEnvelopeParameters (const juce::ADSR::Parameters& newParameters) noexcept;

    // The step length the ring can hold: every ring index stays inside the ring
    // whatever the tempo or sample rate.
    static float limitStepLength (float samplesPerStep) noexcept;

    juce::String getStepParameterId (int step) const;

    juce::AudioProcessorValueTreeState& parameterState;
    SequencerState* const sharedState;
    const juce::String prefix;
    const juce::String tag;

    int currentStep = 0;
    int stepChanged = 0;
    std::array<int, Molv::numSteps> stepOn {};
    std::array<std::atomic<float>*, Molv::numSteps> stepParameters {};
    std::atomic<float>* reverseParameter = nullptr;
    bool reverse = false;
    float writePosition = 0.0f;
    float readPosition = 0.0f;
    float stepLength = 0.0f;
    juce::ADSR envelope;
    float sampleRate = 44100.0f;
    float samplesPerStep = 0.0f;
    const std::array<float, 8> rowTable { 0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 1.0f, 1.0f, 1.0f };
    juce::AudioBuffer<float> ringBuffer;

private:
    // The write pass: the whole block goes into the ring at the write position,
    // which moves on by one per sample and wraps at L.
    void writeToRing (float* const* channels, int numChannels, int numSamples, float L) noexcept;
    // The reverse output of one run of samples, with the envelope's levels for it.
    void readReversed (float* const* channels, int numChannels, int offset, int numSamples,
                       const float* gains, float L) noexcept;
    static bool sameParameters (const juce::ADSR::Parameters& a, const juce::ADSR::Parameters& b) noexcept;
    void applyPendingEnvelopeParameters() noexcept;
    void prepareReleaseRestart() noexcept;

    bool releasing = false;
    bool hasPendingParameters = false;
    juce::ADSR::Parameters pendingParameters;

    JUCE_DECLARE_NON_COPYABLE (AmpGateRow)
};

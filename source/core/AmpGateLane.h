#pragma once

#include "AmpGateRow.h"

// One sequence's amplitude lane: its gate row and its step clock. The clock
// picks the playing step, free-running or locked to the host position, applies
// swing and hands the step and its settings to the row once per block.
class AmpGateLane
{
public:
    AmpGateLane (juce::AudioProcessorValueTreeState& parameterState,
                 const juce::String& tag,
                 SequencerState* shared);
    ~AmpGateLane();

    void updateStepClock (float ppqPosition, float bpm);

    // Rate zone 0..7 of a RATE value for the synced modes.
    static int rateZone (float rate) noexcept;

    // The free-running count of one block: counts i = 1..counts go on from
    // counter, and the first whose fmod (counter + i + offset, samplesPerStep)
    // is below 1 is the hit. Returns that i, or 0 when no count hits. Gives
    // exactly what counting sample by sample gives, without a remainder per sample.
    static int findFreeHit (double counter, double offset, double samplesPerStep, int counts) noexcept;

    juce::AudioProcessorValueTreeState& parameterState;
    SequencerState* const sharedState;
    const juce::String prefix;
    const juce::String tag;
    AmpGateRow row;

    int currentStep = 0;
    int syncMode = 0;
    int swingOn = 1;
    double sampleCounter = 0.0;
    float swingAmount = 0.0f;
    int lengthSteps = 32;
    float sampleRate = 44100.0f;
    float blockSamples = 512.0f;
    float ppqPosition = 0.0f;
    const std::array<float, 8> noteLengths { 1.0f / 32.0f, 1.0f / 16.0f, 1.0f / 8.0f, 1.0f / 4.0f,
                                             1.0f / 2.0f, 1.0f, 2.0f, 4.0f };
    const juce::NormalisableRange<float> freeRateRange { 1.0f, 50.0f, 0.0f, 0.25f, false };

private:
    void advanceFreeClock (float rate, float parity);
    void followHostPosition (float rate, float parity);
    void handOverToRow (float rate, float bpm);

    JUCE_DECLARE_NON_COPYABLE (AmpGateLane)
};

#pragma once

#include "AmpGateLane.h"
#include "PanGateLane.h"
#include "SequenceVoice.h"

#include <array>
#include <limits>

// The plug-in's signal processor: eight sequences, of which the one chosen by
// SEQUENCE is clocked and processed, inside a master section of bypass
// crossfade, master mix, pre-amp and soft clipper.
class GateEngine
{
public:
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    GateEngine (juce::AudioProcessorValueTreeState* valueTreeState, SequencerState* sequencerState);
    ~GateEngine();

    // Builds the whole parameter layout, in host order.
    void addParameters (Molv::ParameterList& parameters);
    void addSequenceSelectParameter (Molv::ParameterList& parameters);

    void prepare (float* sampleRate, float* blockSize);
    void tick (float ppqPosition, float bpm);
    void process (juce::dsp::AudioBlock<float>& block);

    // The longest block process may be given; longer host blocks are split by the caller.
    int getMaximumBlockSize() const noexcept    { return maximumBlockSize; }
    float getSampleRate() const noexcept        { return sampleRate; }

    // INPUT and OUTPUT: 0.75 is unity, 1 is +24 dB, 0 is -60 dB.
    static float levelToGain (float value) noexcept;
    // PREAMP: 0 to +24 dB.
    static float preAmpToGain (float value) noexcept;

    int getCurrentSequence() const noexcept     { return currentSequence; }
    AmpGateLane& getAmpLane (int index)         { return ampLanes[(size_t) index]; }
    PanGateLane& getPanLane (int index)         { return panLanes[(size_t) index]; }
    SequenceVoice& getVoice (int index)         { return voices[(size_t) index]; }
    const Smoothed& getBypassWet() const        { return bypassWet; }
    const Smoothed& getMasterMix() const        { return masterMix; }
    const Smoothed& getPreAmp() const           { return preAmp; }
    int isSoftClipOn() const noexcept           { return softClipOn; }

private:
    SequencerState* sequencerState;
    juce::AudioProcessorValueTreeState* valueTreeState;
    std::atomic<float>* sequenceValue = nullptr;
    int currentSequence = 0;
    std::array<AmpGateLane, Molv::numSequences> ampLanes;
    std::array<PanGateLane, Molv::numSequences> panLanes;
    std::array<SequenceVoice, Molv::numSequences> voices;
    float sampleRate = 44100.0f;
    float blockSize = 512.0f;
    std::atomic<float>* bypassValue = nullptr;
    Smoothed bypassWet { 0.0f };
    std::atomic<float>* masterMixValue = nullptr;
    Smoothed masterMix { 0.0f };
    int softClipOn = 0;
    std::atomic<float>* softClipValue = nullptr;
    std::atomic<float>* preAmpValue = nullptr;
    Smoothed preAmp { 0.0f };
    juce::dsp::DryWetMixer<float> bypassMixer;
    juce::dsp::DryWetMixer<float> masterMixer;
    int maximumBlockSize = 512;

    // The decibel mappings cost a power per block; a smoothed value that has
    // settled keeps its gain from the block before.
    struct CachedGain
    {
        float value = std::numeric_limits<float>::quiet_NaN();
        float gain = 1.0f;

        template <typename Mapping>
        float get (float newValue, Mapping mapping) noexcept
        {
            if (newValue != value)
            {
                value = newValue;
                gain = mapping (newValue);
            }

            return gain;
        }
    };

    CachedGain preAmpGain, inputGain, outputGain;
    Molv::WetProportion bypassProportion, masterProportion;

    // Multiplies the block by a gain; unity changes no sample and is skipped.
    static void applyGain (juce::dsp::AudioBlock<float>& block, float gain) noexcept;

    JUCE_DECLARE_NON_COPYABLE (GateEngine)
};

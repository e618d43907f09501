#pragma once

#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// A play head the test controls: tempo, position and playing flag are plain
// members, and the position can be moved on by each block.
struct EnginePlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        return info;
    }

    double bpm = 120.0;
    double ppq = 0.0;
    bool playing = true;
    bool hasPosition = true;
};

// A processor with a controllable play head, prepared for a chosen rate and
// block size, and helpers to set parameters and run blocks.
class EngineFixture
{
public:
    explicit EngineFixture (double initialSampleRate = 44100.0, int initialBlockSize = 512)
        : processor (std::make_unique<TemplateProcessor>())
    {
        processor->setPlayHead (&playHead);
        prepare (initialSampleRate, initialBlockSize);
    }

    void prepare (double newSampleRate, int newBlockSize)
    {
        sampleRate = newSampleRate;
        blockSize = newBlockSize;
        processor->prepareToPlay (sampleRate, blockSize);
    }

    void set (const juce::String& id, float plainValue)
    {
        auto* parameter = processor->valueTreeState.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float raw (const juce::String& id) const
    {
        return processor->valueTreeState.getRawParameterValue (id)->load();
    }

    // Runs one block of the given size (the prepared size by default) through
    // processBlock; the input is given sample by sample, the same on both
    // channels unless a right-channel source is given.
    juce::AudioBuffer<float>& run (int numSamples = -1,
                                   const std::function<float (int64_t)>& input = {},
                                   bool advancePosition = true)
    {
        if (numSamples < 0)
            numSamples = blockSize;

        buffer.setSize (2, numSamples, false, false, true);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto x = input ? input (samplesRun + i) : 1.0f;
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, x);
        }

        processor->processBlock (buffer, midi);
        samplesRun += numSamples;

        if (advancePosition && playHead.playing)
            playHead.ppq += numSamples * playHead.bpm / 60.0 / (double) engine().getSampleRate();

        return buffer;
    }

    // Runs blocks and gathers channel 0 (and 1) into one signal.
    std::vector<float> runSignal (int numBlocks, const std::function<float (int64_t)>& input = {},
                                  std::vector<float>* right = nullptr)
    {
        std::vector<float> out;

        for (int b = 0; b < numBlocks; ++b)
        {
            auto& result = run (-1, input);

            for (int i = 0; i < result.getNumSamples(); ++i)
            {
                out.push_back (result.getSample (0, i));

                if (right != nullptr)
                    right->push_back (result.getSample (1, i));
            }
        }

        return out;
    }

    GateEngine& engine()           { return processor->gateEngine; }
    SequencerState& shared()       { return processor->sequencerState; }
    AmpGateLane& lane (int s = 0)  { return engine().getAmpLane (s); }
    AmpGateRow& row (int s = 0)    { return engine().getAmpLane (s).row; }

    std::unique_ptr<TemplateProcessor> processor;
    EnginePlayHead playHead;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    double sampleRate = 44100.0;
    int blockSize = 512;
    int64_t samplesRun = 0;
};

// Every sample of both channels is a finite number.
inline bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;

    return true;
}

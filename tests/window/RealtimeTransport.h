#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace MolvWindowTests
{
    // A host's audio thread and transport: runs the instance's processBlock at
    // real-time pace on a thread of its own, with a play head that advances
    // while playing, so that the plug-in's step position moves while its editor
    // is open. The input is a steady level on both channels. Tempo and the
    // playing flag can change while it runs. 4/4 throughout.
    class RealtimeTransport : public juce::AudioPlayHead,
                              private juce::Thread
    {
    public:
        RealtimeTransport (juce::AudioPluginInstance& instance, double sampleRate, int blockSize);
        ~RealtimeTransport() override;

        void start();
        void stop();

        void setTempo (double bpm) noexcept           { tempo = bpm; }
        void setPlaying (bool shouldPlay) noexcept    { playing = shouldPlay; }

        double getPpqPosition() const noexcept        { return ppq.load(); }
        juce::int64 getBlocksProcessed() const noexcept { return blocks.load(); }

        // True when every output sample so far was finite.
        bool outputWasFinite() const noexcept         { return allFinite.load(); }

        juce::Optional<PositionInfo> getPosition() const override;

    private:
        void run() override;

        juce::AudioPluginInstance& instance;
        const double sampleRate;
        const int blockSize;

        std::atomic<double> tempo { 120.0 };
        std::atomic<bool> playing { true };
        std::atomic<double> ppq { 0.0 };
        std::atomic<juce::int64> samples { 0 };
        std::atomic<juce::int64> blocks { 0 };
        std::atomic<bool> allFinite { true };

        JUCE_DECLARE_NON_COPYABLE (RealtimeTransport)
    };
}

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant::Host
{
    // A host transport that the caller drives: tempo, the position in quarter
    // notes at sample 0 and the playing flag, moved on by each rendered block.
    // 4/4 throughout.
    class TransportPlayHead : public juce::AudioPlayHead
    {
    public:
        TransportPlayHead (double sampleRate, double bpm, double startPpq, bool playing);

        juce::Optional<PositionInfo> getPosition() const override;

        // Moves the transport on by one block; a stopped transport stays put.
        void advance (int numSamples) noexcept;

        void setPlaying (bool shouldPlay) noexcept   { playing = shouldPlay; }

        // Position of the next block, in samples from the start and in quarter notes.
        juce::int64 getTimeInSamples() const noexcept   { return samplesPlayed; }
        double getPpqPosition() const noexcept;

    private:
        double sampleRate;
        double bpm;
        double startPpq;
        bool playing;
        juce::int64 samplesPlayed = 0;
    };
}

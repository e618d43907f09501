#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A play head the test controls: any of tempo, position and playing flag may be
// left out, or the whole position.
struct TestPlayHead final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override   { return info; }

    static TestPlayHead playing (double bpm, double ppq)
    {
        TestPlayHead head;
        PositionInfo position;
        position.setBpm (bpm);
        position.setPpqPosition (ppq);
        position.setIsPlaying (true);
        head.info = position;
        return head;
    }

    juce::Optional<PositionInfo> info;
};

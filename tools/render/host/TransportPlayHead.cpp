/*
 * Keeps a count of the samples played and derives each position from it on request, so no rounding
 * error builds up from block to block. The caller reads or renders a block first and then calls
 * advance.
 */
#include "TransportPlayHead.h"

#include <cmath>

namespace Brevant::Host
{
    TransportPlayHead::TransportPlayHead (double rate, double tempo, double startPosition, bool isPlaying)
        : sampleRate (rate), bpm (tempo), startPpq (startPosition), playing (isPlaying)
    {
    }

    // 6000 samples at 48 kHz are 0.125 s, which at 120 bpm is 0.25 quarter notes past startPpq.
    double TransportPlayHead::getPpqPosition() const noexcept
    {
        // Seconds first: at 120 bpm and 48 kHz every 16th note then lands on an
        // exact quarter-note value.
        return startPpq + (double) samplesPlayed / sampleRate * (bpm / 60.0);
    }

    juce::Optional<juce::AudioPlayHead::PositionInfo> TransportPlayHead::getPosition() const
    {
        PositionInfo info;
        const auto ppq = getPpqPosition();

        info.setTimeInSamples (samplesPlayed);
        info.setTimeInSeconds ((double) samplesPlayed / sampleRate);
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (ppq);
        // A bar has four quarter notes: 9.5 gives 8, and floor also holds before zero, where -1
        // gives -4.
        info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
        info.setIsPlaying (playing);
        info.setIsRecording (false);
        info.setIsLooping (false);
        return info;
    }

    void TransportPlayHead::advance (int numSamples) noexcept
    {
        if (playing && numSamples > 0)
            samplesPlayed += numSamples;
    }
}

/*
 * Plays the host's part for a plug-in instance: a thread feeds it blocks at the pace of the clock,
 * and this object is also the play head the instance can ask for its position. The loop advances
 * the atomic counters that getPosition() reads, so position queries need no lock. The instance is
 * held by reference and must outlive this object.
 */
#include "RealtimeTransport.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace MolvWindowTests
{
    RealtimeTransport::RealtimeTransport (juce::AudioPluginInstance& pluginInstance, double rate, int samplesPerBlock)
        : juce::Thread ("Molv test audio"),
          instance (pluginInstance),
          sampleRate (rate),
          blockSize (samplesPerBlock)
    {
    }

    RealtimeTransport::~RealtimeTransport()
    {
        // Joins the thread while the members that run() uses still exist.
        stop();
    }

    void RealtimeTransport::start()
    {
        if (isThreadRunning())
            return;

        // Set before the thread starts, so that the first block already has a play head.
        instance.setPlayHead (this);
        startThread (juce::Thread::Priority::high);
    }

    void RealtimeTransport::stop()
    {
        // Thread first, play head second: a block still in progress may ask for the position.
        stopThread (2000);
        instance.setPlayHead (nullptr);
    }

    juce::Optional<juce::AudioPlayHead::PositionInfo> RealtimeTransport::getPosition() const
    {
        PositionInfo info;
        const auto position = ppq.load();
        const auto sampleTime = samples.load();

        info.setTimeInSamples (sampleTime);
        info.setTimeInSeconds ((double) sampleTime / sampleRate);
        info.setBpm (tempo.load());
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setPpqPosition (position);
        // A 4/4 bar is four quarter notes: position 9.5 gives a bar start of 8.0.
        info.setPpqPositionOfLastBarStart (std::floor (position / 4.0) * 4.0);
        info.setIsPlaying (playing.load());
        return info;
    }

    void RealtimeTransport::run()
    {
        using Clock = std::chrono::steady_clock;

        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::duration<double> ((double) blockSize / sampleRate);
        auto deadline = Clock::now();

        while (! threadShouldExit())
        {
            // Refilled every time, since processBlock writes its output over the input.
            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (block.getWritePointer (channel), 0.5f, blockSize);

            instance.processBlock (block, midi);
            // Events the plug-in leaves here would otherwise be input to the next block.
            midi.clear();

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (! std::isfinite (block.getSample (channel, i)))
                        allFinite = false;

            // Advanced only after processing, so a block sees the position of its first sample.
            if (playing.load())
            {
                samples += blockSize;
                // Added block by block, so a new tempo changes the speed without a jump in
                // position. 480 samples at 48000 Hz and 120 bpm add 0.02 quarter notes.
                ppq = ppq.load() + (double) blockSize / sampleRate * tempo.load() / 60.0;
            }

            ++blocks;

            // Paced by the clock, as a sound card would; a late block does not
            // make the next ones hurry.
            deadline += std::chrono::duration_cast<Clock::duration> (period);
            const auto now = Clock::now();

            if (deadline < now)
                deadline = now;
            else
                std::this_thread::sleep_until (deadline);
        }
    }
}

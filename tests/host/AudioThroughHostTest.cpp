// Audio through the hosted bundle, timed by a host play head: the default
// patch's pulses, the gate's step boundaries and the host without a play head.

#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    using Brevant::Host::HostedPlugin;
    using Brevant::Host::TransportPlayHead;

    // 120 bpm at 48 kHz: a quarter note lasts 24000 samples and a "Straight"
    // 16th-note step at RATE 0.75 6000.
    constexpr double tempo = 120.0;
    constexpr int stepSamples = 6000;
    constexpr int attackSamples = 120;     // 0.0025 s
    constexpr int decaySamples = 2400;     // 0.05 s
    constexpr int releaseSamples = 2400;   // 0.05 s

    float peakIn (const juce::AudioBuffer<float>& buffer, int start, int end)
    {
        float peak = 0.0f;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            peak = juce::jmax (peak, buffer.getMagnitude (channel, start, end - start));

        return peak;
    }

    // Steps On, Off, On, Off, ... in "Straight" 16ths, with the gate held open
    // (sustain 1) while a step is On; prepared for the block size.
    std::unique_ptr<HostedPlugin> loadAlternatingPattern (int blockSize)
    {
        auto plugin = MolvHostTests::loadPlugin();

        if (plugin == nullptr)
            return {};

        for (int step = 1; step < 32; step += 2)
            MolvHostTests::setParameterText (*plugin, "AMP_ROWS0" + juce::String (step), "Off");

        MolvHostTests::setParameterText (*plugin, "RATES0", "0.75");
        MolvHostTests::setParameterText (*plugin, "SYNCS0", "Straight");
        MolvHostTests::setParameterText (*plugin, "SUSTAINS0", "1.00");
        MolvHostTests::applyParameterChanges();

        if (! plugin->prepareStereo (MolvHostTests::testSampleRate, blockSize))
            return {};

        return plugin;
    }

    TEST (AudioThroughHostTest, DefaultPatchGatesASteadyInputIntoOnePulsePerSixteenth)
    {
        constexpr int blockSize = 500;
        auto plugin = MolvHostTests::loadPreparedPlugin (blockSize);
        ASSERT_NE (plugin, nullptr);

        TransportPlayHead playHead (MolvHostTests::testSampleRate, tempo, 0.0, true);
        const auto output = MolvHostTests::renderConstant (*plugin, &playHead, blockSize, 16 * stepSamples, 0.5f);
        ASSERT_TRUE (MolvHostTests::allFinite (output));

        // Every step is On, but the row starts on step 0, so the first step start
        // it sees is step 1's. From there each step rises to the input level within
        // the attack and decays to silence (sustain 0) well before the next step.
        EXPECT_EQ (peakIn (output, 0, stepSamples), 0.0f);

        for (int step = 1; step < 16; ++step)
        {
            SCOPED_TRACE ("step " + std::to_string (step));
            const auto start = step * stepSamples;

            EXPECT_EQ (peakIn (output, start - 1, start), 0.0f);
            EXPECT_GT (peakIn (output, start, start + 1), 0.0f);
            EXPECT_NEAR (peakIn (output, start, start + 2 * attackSamples), 0.5f, 0.01f);
            EXPECT_LT (peakIn (output, start + attackSamples + decaySamples + 100, start + stepSamples), 1.0e-4f);
        }
    }

    // JUCE's VST3 hosting sends a transport context even without a play head
    // (no tempo, no position, not playing), and JUCE's VST3 wrapper always hands
    // the processor a play head of its own. So without a host play head the
    // plug-in sees a stopped transport at 120 bpm and position 0: no step
    // starts, and the gate stays as it is, closed or open.
    TEST (AudioThroughHostTest, WithoutAPlayHeadTheTransportReadsAsStoppedAndTheGateHolds)
    {
        constexpr int blockSize = 500;
        auto plugin = loadAlternatingPattern (blockSize);
        ASSERT_NE (plugin, nullptr);

        // From the start: closed, and nothing passes however long it runs.
        const auto before = MolvHostTests::renderConstant (*plugin, nullptr, blockSize, 4 * stepSamples, 1.0f);
        ASSERT_TRUE (MolvHostTests::allFinite (before));
        EXPECT_EQ (peakIn (before, 0, before.getNumSamples()), 0.0f);

        // Playing into step 2 (On) opens the gate at its start...
        TransportPlayHead playHead (MolvHostTests::testSampleRate, tempo, 0.0, true);
        const auto playing = MolvHostTests::renderConstant (*plugin, &playHead, blockSize, 15000, 1.0f);
        EXPECT_EQ (peakIn (playing, 0, 2 * stepSamples), 0.0f);
        EXPECT_NEAR (playing.getSample (0, 14999), 1.0f, 1.0e-5f);

        // ...and without the play head it stays open past the Off steps that
        // would have come.
        const auto after = MolvHostTests::renderConstant (*plugin, nullptr, blockSize, 3 * stepSamples, 1.0f);
        ASSERT_TRUE (MolvHostTests::allFinite (after));

        for (int channel = 0; channel < 2; ++channel)
        {
            const auto range = after.findMinMax (channel, 0, after.getNumSamples());
            EXPECT_NEAR (range.getStart(), 1.0f, 1.0e-5f);
            EXPECT_NEAR (range.getEnd(), 1.0f, 1.0e-5f);
        }
    }

    // One case of the gate's timing: a block size and, from it, where each step
    // starts. The clock runs once per block at the block's start position, so a
    // step starts at the first block that begins at or after its boundary.
    struct GateTimingCase
    {
        int blockSize;

        int stepStart (int step) const
        {
            return (step * stepSamples + blockSize - 1) / blockSize * blockSize;
        }
    };

    void PrintTo (const GateTimingCase& timing, std::ostream* os)
    {
        *os << "blocks of " << timing.blockSize;
    }

    class GateTimingTest : public ::testing::TestWithParam<GateTimingCase> {};

    TEST_P (GateTimingTest, OnAndOffStepsOpenAndCloseTheGateAtTheirBoundaries)
    {
        const auto timing = GetParam();
        constexpr int numSteps = 9;

        auto plugin = loadAlternatingPattern (timing.blockSize);
        ASSERT_NE (plugin, nullptr);

        TransportPlayHead playHead (MolvHostTests::testSampleRate, tempo, 0.0, true);
        const auto output = MolvHostTests::renderConstant (*plugin, &playHead, timing.blockSize,
                                                           numSteps * stepSamples, 1.0f);
        ASSERT_TRUE (MolvHostTests::allFinite (output));

        const auto* left = output.getReadPointer (0);
        const auto* right = output.getReadPointer (1);

        // Step 0 is On but is never started (the row begins on it), step 1 is Off:
        // nothing passes until step 2.
        EXPECT_EQ (peakIn (output, 0, timing.stepStart (2)), 0.0f);

        for (int step = 2; step < numSteps - 1; ++step)
        {
            SCOPED_TRACE ("step " + std::to_string (step));
            const auto start = timing.stepStart (step);
            const auto end = timing.stepStart (step + 1);
            const bool on = step % 2 == 0;

            if (on)
            {
                // Closed up to the sample before, open from the step's first sample.
                EXPECT_EQ (peakIn (output, start - 1, start), 0.0f);
                EXPECT_GT (left[start], 0.0f);
                EXPECT_GT (right[start], 0.0f);
            }
            else
            {
                // Fully open up to the sample before, falling from the first sample.
                EXPECT_NEAR (left[start - 1], 1.0f, 1.0e-5f);
                EXPECT_LT (left[start], left[start - 1]);
            }

            float worst = 0.0f;
            int worstAt = start;

            for (int i = start; i < end; ++i)
            {
                const auto k = (float) (i - start + 1);
                const auto expected = on ? juce::jmin (1.0f, k / (float) attackSamples)
                                         : juce::jmax (0.0f, 1.0f - k / (float) releaseSamples);

                for (const auto* channel : { left, right })
                {
                    const auto error = std::abs (channel[i] - expected);

                    if (error > worst)
                    {
                        worst = error;
                        worstAt = i;
                    }
                }
            }

            // The plug-in's 21 kHz low-pass lags the ramps by a fraction of a
            // sample; a ramp one sample early or late would be off by 1/120 (attack)
            // or 1/2400 (release).
            EXPECT_LT (worst, on ? 0.004f : 0.0003f) << "worst at " << (worstAt - start) << " samples into the step";
        }
    }

    INSTANTIATE_TEST_SUITE_P (BlockSizes, GateTimingTest,
                              ::testing::Values (GateTimingCase { 500 }, GateTimingCase { 250 },
                                                 GateTimingCase { 512 }),
                              [] (const auto& testCase) { return "Block" + std::to_string (testCase.param.blockSize); });
}

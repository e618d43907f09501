/*
 * Checks the panner, the parameter mappings and the master section, partly by driving a pan row
 * directly and partly by running whole blocks. Smoothed controls move once per block, and the pan
 * lane reads an amount published a block earlier, so the number of blocks run before a check is
 * part of the expected result. Where a ramp inside a mixer or panner is involved, the tests first
 * run past its 50 ms and then compare.
 */
#include "EngineFixture.h"

#include <random>

namespace
{
    // The gains a step's panner settles on, measured on a DC block after the
    // panner's 50 ms ramp.
    std::pair<float, float> settledPanGains (EngineFixture& f, float pan, float amount)
    {
        // The step and the amount go straight into the shared record and no processBlock runs, so
        // nothing overwrites them before update reads them.
        auto& row = f.engine().getPanLane (0).row;
        f.set ("PAN_ROWS03", pan);
        f.shared().currentStep = 3;
        f.shared().panAmount = amount;
        row.update();

        juce::AudioBuffer<float> ones (2, 4096);
        ones.clear();

        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (ones.getWritePointer (c), 1.0f, 4096);

        juce::dsp::AudioBlock<float> block (ones);
        row.process (block);
        // At 44.1 kHz the ramp takes 2205 samples, so the last of 4096 is well settled, and with
        // an input of 1 the output is the gain itself.
        return { ones.getSample (0, 4095), ones.getSample (1, 4095) };
    }

    // Works from the absolute sample index, so the phase runs on across blocks and a test can
    // compute the same input again to the bit.
    float sine (int64_t n, float amplitude = 0.5f, double hz = 220.0)
    {
        return amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * (double) n / 44100.0);
    }
}

TEST (PanLane, SettledGains)
{
    // Each gain is the square root of 2 times a sine, which makes the centre 1. At pan -0.5 the
    // right gain is 1.414214 × sin (π / 8) = 0.541196. An amount of 0 brings any pan back to the
    // centre.
    const struct { float pan, amount, left, right; } cases[] = {
        { 1.0f, 1.0f, 0.0f, std::sqrt (2.0f) },
        { -0.5f, 1.0f, 1.306563f, 0.541196f },
        { 0.7f, 0.0f, 1.0f, 1.0f },
        { -1.0f, 0.0f, 1.0f, 1.0f },
        { 0.0f, 1.0f, 1.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        EngineFixture f;
        const auto [left, right] = settledPanGains (f, c.pan, c.amount);
        EXPECT_NEAR (left, c.left, 1.0e-5f) << "pan " << c.pan << " amount " << c.amount;
        EXPECT_NEAR (right, c.right, 1.0e-5f) << "pan " << c.pan << " amount " << c.amount;
    }
}

TEST (PanLane, AmountScalesThePanValue)
{
    EngineFixture f;
    settledPanGains (f, 0.8f, 0.5f);
    // 0.8 × 0.5 = 0.4, reached in a single update.
    EXPECT_FLOAT_EQ (f.engine().getPanLane (0).row.steps[3].smoothedPan.getCurrentValue(), 0.4f);

    // The other steps keep what they had.
    EXPECT_FLOAT_EQ (f.engine().getPanLane (0).row.steps[4].smoothedPan.getCurrentValue(), 0.0f);
}

TEST (PanLane, PanAmountReachesThePannerOneBlockAfterItIsPublished)
{
    EngineFixture f;
    f.set ("LENGTHS0", 0.0f);   // one step: the pan step stays 0
    f.set ("PAN_ROWS00", 1.0f);
    f.prepare (44100.0, 512);
    f.runSignal (4);

    auto& step = f.engine().getPanLane (0).row.steps[0];
    ASSERT_FLOAT_EQ (step.smoothedPan.getCurrentValue(), 1.0f);

    // The amount takes two blocks from 1 to 0. Because the lane updates before the new amount is
    // published, the panner sees 1, 0.5 and 0 while the record already shows 0.5, 0 and 0.
    f.set ("PANAMOUNTS0", 0.0f);
    f.run();
    EXPECT_FLOAT_EQ (f.shared().panAmount, 0.5f);
    EXPECT_FLOAT_EQ (step.smoothedPan.getCurrentValue(), 1.0f);
    f.run();
    EXPECT_FLOAT_EQ (f.shared().panAmount, 0.0f);
    EXPECT_FLOAT_EQ (step.smoothedPan.getCurrentValue(), 0.5f);
    f.run();
    EXPECT_FLOAT_EQ (step.smoothedPan.getCurrentValue(), 0.0f);
}

TEST (Mappings, LevelsPreAmpAndCutoff)
{
    // 0.75 is 0 dB, with 24 dB above it and 60 dB below. So 0.875 gives 12 dB, or 3.981, and 0.5
    // gives -20 dB, or 0.1.
    const struct { float value, gain; } levels[] = {
        { 0.75f, 1.0f }, { 1.0f, 15.848932f }, { 0.0f, 0.001f }, { 0.5f, 0.1f }, { 0.875f, 3.981072f },
    };

    for (const auto& c : levels)
        EXPECT_NEAR (GateEngine::levelToGain (c.value), c.gain, c.gain * 1.0e-5f) << c.value;

    EXPECT_EQ (GateEngine::levelToGain (0.75f), 1.0f) << "unity is exact";
    EXPECT_NEAR (GateEngine::preAmpToGain (1.0f), 15.848932f, 1.0e-4f);
    EXPECT_EQ (GateEngine::preAmpToGain (0.0f), 1.0f);

    EngineFixture f;
    const auto& voice = f.engine().getVoice (0);
    EXPECT_FLOAT_EQ (voice.cutoffToHz (1.0f), 21000.0f);
    // The curve is 20 + 20980 × v⁴, so 0.5 gives 20 + 1311.25.
    EXPECT_FLOAT_EQ (voice.cutoffToHz (0.5f), 1331.25f);
    EXPECT_FLOAT_EQ (voice.cutoffToHz (0.0f), 20.0f);

    const struct { int index; float steps; } lengths[] = { { 0, 1.0f }, { 3, 6.0f }, { 5, 12.0f }, { 8, 32.0f } };

    for (const auto& c : lengths)
        EXPECT_EQ (SequenceVoice::lengthForIndex (c.index), c.steps);
}

TEST (Mappings, CutoffAndFilterTypeReachTheFilter)
{
    EngineFixture f;
    // Two blocks are needed because the cutoff is smoothed over two; the filter type below
    // switches within one.
    f.set ("FILTER_CUTOFFS0", 0.5f);
    f.run();
    f.run();
    EXPECT_FLOAT_EQ (f.engine().getVoice (0).filter.getCutoffFrequency(), 1331.25f);

    f.set ("FILTER_MODES0", 1.0f);
    f.run();
    EXPECT_EQ (f.engine().getVoice (0).filter.getType(), juce::dsp::StateVariableTPTFilterType::highpass);

    // Below 42 kHz the top of the range would sit above half the sample rate.
    EngineFixture low (32000.0, 512);
    low.run();
    // The top of 21000 Hz is cut to 15680 Hz here.
    EXPECT_FLOAT_EQ (low.engine().getVoice (0).filter.getCutoffFrequency(), 32000.0f * 0.49f);
    EXPECT_TRUE (allFinite (low.run()));
}

TEST (Master, BypassRampsOverFourBlocksThenGivesTheInput)
{
    EngineFixture f;
    f.runSignal (4, [] (int64_t n) { return sine (n); });
    ASSERT_EQ (f.engine().getBypassWet().getCurrentValue(), 1.0f);

    f.set ("BYPASS", 1.0f);
    const float expected[] = { 0.75f, 0.5f, 0.25f, 0.0f, 0.0f };

    for (const auto e : expected)
    {
        f.run (-1, [] (int64_t n) { return sine (n); });
        EXPECT_EQ (f.engine().getBypassWet().getCurrentValue(), e);
    }

    // After the mixer's own 50 ms the output is the input.
    f.runSignal (6, [] (int64_t n) { return sine (n); });
    // Read before the run, since run moves samplesRun on.
    const auto start = f.samplesRun;
    auto& out = f.run (-1, [] (int64_t n) { return sine (n); });

    for (int i = 0; i < out.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ (out.getSample (c, i), sine (start + i)) << i;
}

TEST (Master, MasterMixZeroGivesTheInputUntouchedBySoftClip)
{
    EngineFixture f;
    f.set ("MASTER_MIX", 0.0f);
    f.set ("SOFTCLIP", 1.0f);
    f.set ("PREAMP", 1.0f);
    f.set ("REVERSE_MODES0", 1.0f);
    // Twelve blocks cover the smoothing of the mix and then the mixer's ramp. The amplitude of 3
    // lies far outside the clipper's range, so any clipped share would show.
    f.runSignal (12, [] (int64_t n) { return sine (n, 3.0f); });

    const auto start = f.samplesRun;
    auto& out = f.run (-1, [] (int64_t n) { return sine (n, 3.0f); });

    for (int i = 0; i < out.getNumSamples(); ++i)
        ASSERT_EQ (out.getSample (0, i), sine (start + i, 3.0f)) << i;
}

TEST (Master, SoftClipBoundsAndPreAmp)
{
    // With the clipper on and the pre-amp at +24 dB, everything leaving the
    // clipper (the whole output, with the master mix fully wet) lies in -1..1.
    EngineFixture on;
    on.set ("SOFTCLIP", 1.0f);
    on.set ("PREAMP", 1.0f);
    on.set ("SUSTAINS0", 1.0f);
    on.set ("INPUT", 1.0f);
    on.prepare (44100.0, 512);
    std::mt19937 random (7);
    std::uniform_real_distribution<float> dist (-40.0f, 40.0f);
    auto noise = [&] (int64_t) { return dist (random); };
    // These blocks let the pre-amp climb to its target and are not checked.
    on.runSignal (12, noise);

    EXPECT_EQ (on.engine().isSoftClipOn(), 1);
    EXPECT_EQ (on.engine().getPreAmp().getCurrentValue(), 1.0f);
    float peak = 0.0f;

    for (const auto x : on.runSignal (20, noise))
    {
        ASSERT_LE (std::abs (x), 1.0f);
        peak = juce::jmax (peak, std::abs (x));
    }

    // Shows that the clipper was really driven; silence would pass the bound as well.
    EXPECT_GT (peak, 0.99f);

    // With the clipper off the pre-amp has no effect whatever PREAMP holds.
    EngineFixture a, b;
    b.set ("PREAMP", 1.0f);
    const auto outA = a.runSignal (20, [] (int64_t n) { return sine (n, 2.0f); });
    const auto outB = b.runSignal (20, [] (int64_t n) { return sine (n, 2.0f); });
    EXPECT_EQ (outA, outB);
    // The value stays at its start of 0 although the target is 1, so the ramp begins only once the
    // clipper is switched on.
    EXPECT_EQ (b.engine().getPreAmp().getCurrentValue(), 0.0f) << "the pre-amp does not advance while the clipper is off";
}

TEST (Master, ProcessorClipsAt52)
{
    EngineFixture f;
    f.set ("SUSTAINS0", 1.0f);
    f.set ("INPUT", 1.0f);
    f.set ("OUTPUT", 1.0f);
    f.prepare (44100.0, 512);
    // With no input function the fixture feeds a constant 1, and full sustain holds the gate open
    // long enough for the peak to reach the limit.
    const auto out = f.runSignal (20);
    // 1 × 15.85 × 15.85 would be about 251 without the clip.
    EXPECT_EQ (*std::max_element (out.begin(), out.end()), 52.0f);
}

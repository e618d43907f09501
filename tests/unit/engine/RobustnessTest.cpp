#include "EngineFixture.h"

#include <limits>

// Hostile hosts: tempos, positions, sample rates and block sizes far outside
// what a sane host sends. Every case must give finite output for finite input,
// keep every step and ring index inside its range, and not crash. The sanitizer
// build runs the same tables.
namespace
{
    constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<double>::infinity();

    enum class Mode { synced, trips, freeRunning, reverse, softClip, everything };

    const char* modeName (Mode m)
    {
        switch (m)
        {
            case Mode::synced:      return "synced";
            case Mode::trips:       return "trips";
            case Mode::freeRunning: return "free";
            case Mode::reverse:     return "reverse";
            case Mode::softClip:    return "soft clip";
            case Mode::everything:  return "free+reverse+soft clip";
        }

        return "";
    }

    void applyMode (EngineFixture& f, Mode m)
    {
        // Short envelope times and a mixed pattern, so that steps open and close.
        f.set ("ATTACKS0", 0.001f);
        f.set ("DECAYS0", 0.01f);
        f.set ("SUSTAINS0", 0.5f);
        f.set ("RELEASES0", 0.01f);
        f.set ("RATES0", 1.0f);

        for (int n = 1; n < 32; n += 3)
            f.set ("AMP_ROWS0" + juce::String (n), 0.0f);

        f.set ("PAN_ROWS01", -1.0f);
        f.set ("PAN_ROWS02", 1.0f);

        if (m == Mode::trips)
        {
            // The longest row step: 0.66666 steps a beat.
            f.set ("SYNCS0", 2.0f);
            f.set ("RATES0", 0.3f);
        }

        if (m == Mode::freeRunning || m == Mode::everything)
            f.set ("SYNCS0", 0.0f);

        if (m == Mode::reverse || m == Mode::everything)
            f.set ("REVERSE_MODES0", 1.0f);

        if (m == Mode::softClip || m == Mode::everything)
        {
            f.set ("SOFTCLIP", 1.0f);
            f.set ("PREAMP", 1.0f);
        }
    }

    struct HostCase
    {
        const char* what;
        double sampleRate;
        int preparedBlockSize;
        int blockSize;
        double bpm;
        double ppq;
        int numBlocks;
    };

    // What must hold after every block.
    void checkInvariants (EngineFixture& f, const juce::AudioBuffer<float>& out, const std::string& context)
    {
        ASSERT_TRUE (allFinite (out)) << context;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_LE (std::abs (out.getSample (c, i)), 52.0f) << context;

        auto& row = f.row();
        const auto ringEnd = (float) AmpGateRow::ringCapacity;
        EXPECT_GE (row.writePosition, 0.0f) << context;
        EXPECT_LT (row.writePosition, ringEnd) << context;
        EXPECT_GE (row.readPosition, -1.0f) << context;
        EXPECT_LT (row.readPosition, ringEnd) << context;
        EXPECT_GE (row.stepLength, 1.0f) << context;
        EXPECT_LT (row.stepLength, ringEnd) << context;
        EXPECT_GE (row.currentStep, 0) << context;
        EXPECT_LT (row.currentStep, Molv::numSteps) << context;

        const int published = f.shared().currentStep;
        EXPECT_GE (published, 0) << context;
        EXPECT_LT (published, Molv::numSteps) << context;
        EXPECT_EQ (f.engine().getPanLane (0).row.currentStep, published) << context;
    }

    void runCase (const HostCase& c, Mode m)
    {
        const auto context = std::string (c.what) + " / " + modeName (m);
        SCOPED_TRACE (context);

        EngineFixture f (c.sampleRate, c.preparedBlockSize);
        applyMode (f, m);
        f.playHead.bpm = c.bpm;
        f.playHead.ppq = c.ppq;

        for (int b = 0; b < c.numBlocks; ++b)
        {
            // A loud input with a DC part, so that the filter and the clipper work.
            auto& out = f.run (c.blockSize, [] (int64_t n) { return 0.25f + 0.75f * (float) std::sin ((double) n * 0.05); },
                               std::isfinite (c.bpm) && std::isfinite (c.ppq));
            checkInvariants (f, out, context + ", block " + std::to_string (b));

            if (testing::Test::HasFatalFailure())
                return;
        }
    }
}

TEST (Robustness, HostTempoAndPosition)
{
    // Unless said otherwise: 44.1 kHz, blocks of 512.
    const HostCase cases[] = {
        // 0 makes the row's step infinitely long: the ring gets its longest step;
        // the synced clock stands still at the position's step.
        { "tempo 0", 44100.0, 512, 512, 0.0, 3.0, 24 },
        // A negative step length is limited to one sample; positions still run.
        { "tempo -120", 44100.0, 512, 512, -120.0, 3.0, 24 },
        // Treated as a host that gives no tempo: 120.
        { "tempo NaN", 44100.0, 512, 512, notANumber, 3.0, 24 },
        { "tempo infinite", 44100.0, 512, 512, infinity, 3.0, 24 },
        // A step length below one sample is limited to one.
        { "tempo 10^6", 44100.0, 512, 512, 1.0e6, 3.0, 24 },
        // Before the host's zero the step counts back from the pattern's end.
        { "position -3.7", 44100.0, 512, 512, 120.0, -3.7, 24 },
        { "position -10^9", 44100.0, 512, 512, 120.0, -1.0e9, 8 },
        // Treated as position 0.
        { "position NaN", 44100.0, 512, 512, 120.0, notANumber, 24 },
        { "position -infinite", 44100.0, 512, 512, 120.0, -infinity, 8 },
        // The float product overflows: the step stays where it was.
        { "position 10^38", 44100.0, 512, 512, 120.0, 1.0e38, 8 },
        { "tempo 10^6, position -10^12", 44100.0, 512, 512, 1.0e6, -1.0e12, 8 },
        // Split into prepared pieces, each piece at its own position.
        { "position NaN, blocks longer than prepared", 44100.0, 256, 1000, 120.0, notANumber, 8 },
        { "position 10^300, blocks longer than prepared", 44100.0, 256, 1000, 120.0, 1.0e300, 8 },
        { "tempo 0, blocks longer than prepared", 44100.0, 256, 1000, 0.0, 5.0, 8 },
    };

    for (const auto& c : cases)
        for (const auto m : { Mode::synced, Mode::trips, Mode::freeRunning, Mode::reverse, Mode::softClip, Mode::everything })
            runCase (c, m);
}

TEST (Robustness, SampleRatesAndBlockSizes)
{
    const HostCase cases[] = {
        { "8 kHz", 8000.0, 512, 512, 120.0, 0.0, 40 },
        { "22.05 kHz, 40 bpm", 22050.0, 512, 512, 40.0, 0.0, 40 },
        { "96 kHz, 40 bpm (trips step above the ring)", 96000.0, 1024, 1024, 40.0, 0.0, 24 },
        { "192 kHz", 192000.0, 2048, 2048, 120.0, 0.0, 24 },
        { "384 kHz, 20 bpm", 384000.0, 4096, 4096, 20.0, 0.0, 16 },
        { "blocks of 1", 44100.0, 1, 1, 120.0, 0.0, 3000 },
        { "blocks of 7", 48000.0, 7, 7, 120.0, 0.0, 800 },
        { "blocks of 8192", 44100.0, 8192, 8192, 120.0, 0.0, 8 },
        // Blocks the host announced smaller than it sends: split into prepared pieces.
        { "1000 into 256", 44100.0, 256, 1000, 120.0, 0.0, 20 },
        { "4097 into 1", 44100.0, 1, 4097, 120.0, 0.0, 2 },
        // Shorter blocks than prepared.
        { "100 of 8192", 44100.0, 8192, 100, 120.0, 0.0, 60 },
        // The mixers hold at most 65535 samples: a larger preparation is limited
        // to that, and longer blocks are split.
        { "prepared 70000, blocks of 70000", 48000.0, 70000, 70000, 120.0, 0.0, 3 },
        { "prepared 65536, blocks of 140000", 48000.0, 65536, 140000, 120.0, 0.0, 2 },
        // A host that prepares with nonsense gets 44.1 kHz and blocks of one.
        { "prepared with 0 samples", 44100.0, 0, 300, 120.0, 0.0, 4 },
        { "sample rate 0", 0.0, 512, 512, 120.0, 0.0, 8 },
        { "sample rate -48000", -48000.0, 512, 512, 120.0, 0.0, 8 },
        { "sample rate NaN", notANumber, 512, 512, 120.0, 0.0, 8 },
    };

    for (const auto& c : cases)
        for (const auto m : { Mode::synced, Mode::trips, Mode::freeRunning, Mode::everything })
            runCase (c, m);
}

TEST (Robustness, PrepareLimitsRateAndBlockSize)
{
    const struct { double rate; int block; float engineRate; int engineBlock; } cases[] = {
        { 48000.0, 512, 48000.0f, 512 },
        { 0.0, 512, 44100.0f, 512 },
        { notANumber, 512, 44100.0f, 512 },
        { infinity, 512, 44100.0f, 512 },
        { -1.0, 512, 44100.0f, 512 },
        { 44100.0, 0, 44100.0f, 1 },
        { 44100.0, -5, 44100.0f, 1 },
        { 44100.0, 65535, 44100.0f, 65535 },
        { 44100.0, 65536, 44100.0f, 65535 },
        { 44100.0, 1 << 20, 44100.0f, 65535 },
    };

    for (const auto& c : cases)
    {
        EngineFixture f (c.rate, c.block);
        EXPECT_EQ (f.engine().getSampleRate(), c.engineRate) << c.rate;
        EXPECT_EQ (f.engine().getMaximumBlockSize(), c.engineBlock) << c.block;
        EXPECT_EQ (f.row().sampleRate, c.engineRate);
    }
}

TEST (Robustness, NoPlayHeadAndMissingPosition)
{
    EngineFixture f;
    f.processor->setPlayHead (nullptr);
    auto& untouched = f.run (512, [] (int64_t n) { return (float) n * 0.001f; });

    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (untouched.getSample (1, i), (float) i * 0.001f);

    // A play head without a position: tempo 120, position 0, stopped.
    f.processor->setPlayHead (&f.playHead);
    f.playHead.hasPosition = false;
    f.playHead.bpm = 60.0;
    EXPECT_TRUE (allFinite (f.run()));
    EXPECT_EQ (f.shared().bpm.get(), 120.0f);
    EXPECT_FALSE (f.shared().isPlaying.get());
}

TEST (Robustness, MonoBufferIsLeftAlone)
{
    EngineFixture f;
    juce::AudioBuffer<float> mono (1, 256);
    mono.clear();
    mono.setSample (0, 10, 0.5f);
    f.processor->processBlock (mono, f.midi);
    EXPECT_EQ (mono.getSample (0, 10), 0.5f);
}

// What the row's step length becomes at tempos and rates far out of range.
TEST (Robustness, RowStepLengthAtHostileTempos)
{
    const struct { const char* what; double sampleRate; double bpm; float sync; float rate; float length; } cases[] = {
        { "tempo 0: infinitely long, the ring's longest", 44100.0, 0.0, 3.0f, 0.75f, 199999.0f },
        { "negative tempo: one sample", 44100.0, -120.0, 3.0f, 0.75f, 1.0f },
        { "tempo 10^6: below one sample, one sample", 44100.0, 1.0e6, 3.0f, 0.75f, 1.0f },
        { "tempo NaN: taken as 120", 48000.0, notANumber, 3.0f, 0.75f, 6000.0f },
        { "trips at 40 bpm and 96 kHz: 216002 samples, limited", 96000.0, 40.0, 2.0f, 0.3f, 199999.0f },
        { "trips at 40 bpm and 44.1 kHz: fits", 44100.0, 40.0, 2.0f, 0.3f, 99225.99f },
    };

    for (const auto& c : cases)
    {
        EngineFixture f (c.sampleRate, 512);
        f.set ("SYNCS7", c.sync);   // the first block clocks with what S7 published
        f.set ("RATES7", c.rate);
        f.set ("SYNCS0", c.sync);
        f.set ("RATES0", c.rate);
        f.prepare (c.sampleRate, 512);
        f.playHead.bpm = c.bpm;
        f.run (512, {}, false);
        EXPECT_NEAR (f.row().stepLength, c.length, 0.05f) << c.what;
        EXPECT_TRUE (allFinite (f.run (512, {}, false))) << c.what;
    }
}

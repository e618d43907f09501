#include "EngineFixture.h"

// No clicks the settings do not ask for: with a DC and a sine input, the
// largest sample-to-sample change of the output stays within what the attack,
// decay and release times allow the gate's gain to move, except where the
// level is meant to jump (a release or attack of 0).
namespace
{
    constexpr double rate = 44100.0;

    struct Envelope { float attack, decay, sustain, release; };

    struct ClickCase
    {
        const char* what;
        Envelope envelope;
        float rateValue;
        float sync;
        const char* pattern;   // one character per step, '1' On and '0' Off, repeated over 32 steps
    };

    // The steepest the gate's gain may move per sample with these settings.
    double allowedSlope (const Envelope& e)
    {
        const auto perSample = [] (double distance, double seconds) { return seconds > 0.0 ? distance / (seconds * rate) : 1.0; };
        return juce::jmax (perSample (1.0, (double) e.attack), perSample (1.0 - (double) e.sustain, (double) e.decay),
                           perSample (1.0, (double) e.release));
    }

    void setUp (EngineFixture& f, const ClickCase& c)
    {
        f.set ("ATTACKS0", c.envelope.attack);
        f.set ("DECAYS0", c.envelope.decay);
        f.set ("SUSTAINS0", c.envelope.sustain);
        f.set ("RELEASES0", c.envelope.release);
        f.set ("RATES0", c.rateValue);
        f.set ("SYNCS0", c.sync);

        const juce::String pattern (c.pattern);

        for (int n = 0; n < 32; ++n)
            f.set ("AMP_ROWS0" + juce::String (n), pattern[n % pattern.length()] == '1' ? 1.0f : 0.0f);

        // Until the first block publishes this sequence's settings the clock and
        // the envelope use those of the last sequence prepared.
        for (auto* id : { "ATTACKS7", "DECAYS7", "SUSTAINS7", "RELEASES7" })
            f.set (id, f.raw (juce::String (id).replace ("S7", "S0")));

        f.prepare (rate, 512);
    }

    struct Measure
    {
        double largestStep = 0.0;
        double peak = 0.0;
        int64_t where = -1;
    };

    // Runs the processor and gives the largest change between neighbouring samples.
    Measure measure (EngineFixture& f, int numBlocks, const std::function<float (int64_t)>& input,
                     const std::function<void (int)>& beforeBlock = {})
    {
        Measure m;
        float previous = 0.0f;

        for (int b = 0; b < numBlocks; ++b)
        {
            if (beforeBlock)
                beforeBlock (b);

            auto& out = f.run (-1, input);

            for (int i = 0; i < out.getNumSamples(); ++i)
            {
                const auto x = out.getSample (0, i);
                const auto change = std::abs ((double) x - (double) previous);

                if (b > 0 && change > m.largestStep)
                {
                    m.largestStep = change;
                    m.where = f.samplesRun - out.getNumSamples() + i;
                }

                m.peak = juce::jmax (m.peak, (double) std::abs (x));
                previous = x;
            }
        }

        return m;
    }

    float dc (int64_t)   { return 1.0f; }

    constexpr double sineAmplitude = 0.5;
    constexpr double sineHz = 100.0;

    float sine (int64_t n)
    {
        return (float) (sineAmplitude * std::sin (2.0 * juce::MathConstants<double>::pi * sineHz * (double) n / rate));
    }

    // Where the envelope's slope turns (an attack starting during a release),
    // the output filter near half the sample rate overshoots the new slope by
    // up to about a tenth of the turn. A cut release or a jump is a hundred
    // times larger.
    constexpr double filterMargin = 1.25;

    // The largest change a 100 Hz sine of 0.5 makes by itself, under a gain of at most 1.
    const double sineStep = sineAmplitude * 2.0 * juce::MathConstants<double>::pi * sineHz / rate;

    const ClickCase smoothCases[] = {
        { "default envelope, all On, sixteenths", { 0.0025f, 0.05f, 0.0f, 0.05f }, 0.75f, 3.0f, "1" },
        { "half sustain, On/Off", { 0.01f, 0.1f, 0.5f, 0.2f }, 0.75f, 3.0f, "10" },
        { "full sustain, On On Off, 32nds", { 0.005f, 0.02f, 1.0f, 0.3f }, 0.9f, 3.0f, "110" },
        { "free running, On/Off", { 0.02f, 0.05f, 0.3f, 0.05f }, 0.6f, 0.0f, "10" },
        { "dotted, Off Off On", { 0.003f, 0.2f, 0.2f, 0.01f }, 0.75f, 1.0f, "001" },
        { "trips, long release over short steps", { 0.004f, 0.01f, 0.8f, 0.5f }, 0.9f, 2.0f, "1000" },
        // The trap: sustain 0 and an Off step while the level is still rising
        // or falling. Handing the envelope its settings every block would end
        // such a release at the next block.
        { "sustain 0, Off during the decay", { 0.05f, 0.2f, 0.0f, 0.1f }, 0.9f, 3.0f, "10" },
        { "sustain 0, Off during the attack", { 0.1f, 0.1f, 0.0f, 0.05f }, 0.9f, 3.0f, "10" },
        { "sustain 0, free running, Off during the decay", { 0.01f, 0.3f, 0.0f, 0.2f }, 1.0f, 0.0f, "10" },
    };
}

TEST (Clicks, GainMovesNoFasterThanTheEnvelopeAllows)
{
    for (const auto& c : smoothCases)
    {
        const auto slope = allowedSlope (c.envelope);

        EngineFixture withDc;
        setUp (withDc, c);
        const auto onDc = measure (withDc, 300, dc);
        EXPECT_GT (onDc.peak, 0.1) << c.what << ": the gate opens";
        EXPECT_LE (onDc.largestStep, slope * filterMargin + 1.0e-5) << c.what << " (DC) at sample " << onDc.where;

        EngineFixture withSine;
        setUp (withSine, c);
        const auto onSine = measure (withSine, 300, sine);
        EXPECT_LE (onSine.largestStep, sineStep + sineAmplitude * slope * filterMargin + 1.0e-5)
            << c.what << " (sine) at sample " << onSine.where;
    }
}

// The same measurement sees the jumps the settings do ask for.
TEST (Clicks, ZeroAttackOrReleaseJumps)
{
    const ClickCase jumps[] = {
        { "release 0", { 0.01f, 0.01f, 1.0f, 0.0f }, 0.75f, 3.0f, "10" },
        { "attack 0", { 0.0f, 0.01f, 1.0f, 0.05f }, 0.75f, 3.0f, "10" },
    };

    for (const auto& c : jumps)
    {
        EngineFixture f;
        setUp (f, c);
        EXPECT_GT (measure (f, 100, dc).largestStep, 0.5) << c.what;
    }
}

// The JUCE envelope's own behaviour that the row works around: handed its
// settings every block, it cuts a release short when the sustain is 0.
TEST (Clicks, EnvelopeGivenItsSettingsEveryBlockCutsTheRelease)
{
    const juce::ADSR::Parameters p { 0.05f, 0.2f, 0.0f, 0.1f };
    juce::ADSR envelope;
    envelope.setSampleRate (rate);
    envelope.setParameters (p);
    envelope.noteOn();
    double largest = 0.0;
    float previous = 0.0f;

    for (int b = 0; b < 40; ++b)
    {
        envelope.setParameters (p);

        if (b == 6)
            envelope.noteOff();   // during the decay

        for (int i = 0; i < 512; ++i)
        {
            const auto e = envelope.getNextSample();
            largest = juce::jmax (largest, (double) std::abs (e - previous));
            previous = e;
        }
    }

    EXPECT_GT (largest, 0.5);
}

// A parameter change during a release neither cuts it nor changes its slope:
// the new settings wait until the release has ended or the next step opens.
TEST (Clicks, ParameterChangeDuringAReleaseDoesNotCutIt)
{
    EngineFixture f;
    f.set ("ATTACKS0", 0.0f);
    f.set ("SUSTAINS0", 1.0f);
    f.set ("RELEASES0", 0.3f);
    f.set ("RATES0", 0.5f);   // one step a quarter note: 22050 samples at 120 bpm
    f.set ("LENGTHS0", 1.0f); // two steps
    f.set ("AMP_ROWS01", 0.0f);
    f.prepare (rate, 512);

    // Step 0 (On) begins at quarter note 0, step 1 (Off) at quarter note 1.
    f.playHead.ppq = -0.3;
    f.runSignal (30);
    ASSERT_EQ (f.shared().currentStep.get(), 0);

    std::vector<float> out;
    int64_t offAt = -1;

    for (int b = 0; b < 80; ++b)
    {
        // Mid-release, the sustain goes to 0 and the release to 10 ms.
        if (offAt >= 0 && f.samplesRun - offAt > 3000 && f.raw ("SUSTAINS0") != 0.0f)
        {
            f.set ("SUSTAINS0", 0.0f);
            f.set ("RELEASES0", 0.01f);
            f.set ("ATTACKS0", 0.2f);
        }

        auto& block = f.run();

        if (offAt < 0 && f.shared().currentStep.get() == 1)
            offAt = f.samplesRun - block.getNumSamples();

        if (offAt >= 0)
            for (int i = 0; i < block.getNumSamples(); ++i)
                out.push_back (block.getSample (0, i));
    }

    ASSERT_GE (offAt, 0);
    // 0.3 s at 44.1 kHz from full level: 13230 samples, a straight line.
    const auto silentAt = (int) (std::find_if (out.begin(), out.end(), [] (float x) { return x <= 1.0e-6f; }) - out.begin());
    EXPECT_NEAR (silentAt, 13230, 3);

    for (int i = 100; i < 13000; i += 50)
        EXPECT_NEAR (out[(size_t) i], 1.0f - (float) (i + 1) / 13230.0f, 2.0e-3f) << i;

    // Once the release has ended, the new settings are in force.
    EXPECT_EQ (f.row().envelope.getParameters().release, 0.01f);
    EXPECT_EQ (f.row().envelope.getParameters().sustain, 0.0f);
}

// A second Off step during a release restarts it from the present level with
// the newest release time, and without a jump.
TEST (Clicks, OffStepDuringAReleaseRestartsItWithTheNewestReleaseTime)
{
    EngineFixture f;
    f.set ("ATTACKS0", 0.0f);
    f.set ("SUSTAINS0", 1.0f);
    f.set ("RELEASES0", 1.0f);
    f.set ("RATES0", 0.5f);    // one step a quarter note: 22050 samples at 120 bpm
    f.set ("LENGTHS0", 2.0f);  // four steps: On, Off, Off, On
    f.set ("AMP_ROWS01", 0.0f);
    f.set ("AMP_ROWS02", 0.0f);
    f.prepare (rate, 512);
    f.playHead.ppq = -0.3;
    f.runSignal (30);
    ASSERT_EQ (f.shared().currentStep.get(), 0);

    std::vector<float> out;
    int64_t secondOff = -1;
    bool changed = false;

    for (int b = 0; b < 120 && secondOff < 0; ++b)
    {
        auto& block = f.run();

        if (! changed && f.shared().currentStep.get() == 1)
        {
            // During the first release: sustain 0 and a release of 0.1 s.
            f.set ("SUSTAINS0", 0.0f);
            f.set ("RELEASES0", 0.1f);
            changed = true;
        }

        if (f.shared().currentStep.get() == 2)
            secondOff = f.samplesRun - block.getNumSamples();

        for (int i = 0; i < block.getNumSamples(); ++i)
            out.push_back (block.getSample (0, i));
    }

    ASSERT_GE (secondOff, 0);
    const auto offIndex = out.size() - 512;
    const auto level = out[offIndex - 1];
    ASSERT_NEAR (level, 0.5f, 0.02f) << "half of the one-second release has passed";

    for (int b = 0; b < 20; ++b)
    {
        auto& block = f.run();

        for (int i = 0; i < block.getNumSamples(); ++i)
            out.push_back (block.getSample (0, i));
    }

    // From about 0.5 to 0 over 0.1 s (4410 samples), not over another second.
    const auto silent = std::find_if (out.begin() + (long) offIndex, out.end(), [] (float x) { return x <= 1.0e-6f; });
    EXPECT_NEAR ((double) (silent - (out.begin() + (long) offIndex)), 4410.0, 5.0);

    double largest = 0.0;

    for (size_t i = offIndex; i < out.size(); ++i)
        largest = juce::jmax (largest, (double) std::abs (out[i] - out[i - 1]));

    EXPECT_LE (largest, 0.5 / 4410.0 * filterMargin);
}

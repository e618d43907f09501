#include "EngineFixture.h"

// The amplitude row driven directly, as its step clock drives it: the step
// fields are written, then the row processes a block in place.
namespace
{
    class RowDriver
    {
    public:
        explicit RowDriver (EngineFixture& fixture, float sampleRate = 44100.0f)
            : row (fixture.row())
        {
            row.prepare (sampleRate, 512.0f);
            row.samplesPerStep = 6000.0f;
        }

        void envelope (float a, float d, float s, float r)   { row.setEnvelopeParameters ({ a, d, s, r }); }

        // Starts a step with the given on/off value at the next block.
        void step (bool on)
        {
            row.currentStep = (row.currentStep + 1) % Molv::numSteps;
            row.stepOn[(size_t) row.currentStep] = on ? 1 : 0;
            row.stepChanged = 1;
        }

        // Runs a block and returns channel 0; the input is given by sample number.
        std::vector<float> run (int numSamples, const std::function<float (int64_t)>& input = {})
        {
            buffer.setSize (2, numSamples, false, false, true);

            for (int i = 0; i < numSamples; ++i)
            {
                const auto x = input ? input (counter + i) : 1.0f;
                buffer.setSample (0, i, x);
                buffer.setSample (1, i, x);
            }

            counter += numSamples;
            juce::dsp::AudioBlock<float> block (buffer);
            row.process (block);
            return { buffer.getReadPointer (0), buffer.getReadPointer (0) + numSamples };
        }

        // Runs blocks of 512 samples, re-handing the envelope settings before
        // each block as the clock does, and gathers the output.
        std::vector<float> runBlocks (int numSamples, const juce::ADSR::Parameters& p)
        {
            std::vector<float> out;

            while ((int) out.size() < numSamples)
            {
                row.setEnvelopeParameters (p);
                const auto part = run (juce::jmin (512, numSamples - (int) out.size()));
                out.insert (out.end(), part.begin(), part.end());
            }

            return out;
        }

        AmpGateRow& row;
        juce::AudioBuffer<float> buffer;
        int64_t counter = 0;
    };

    int firstIndexOf (const std::vector<float>& v, const std::function<bool (float)>& test)
    {
        for (size_t i = 0; i < v.size(); ++i)
            if (test (v[i]))
                return (int) i;

        return -1;
    }
}

TEST (AmpGateRow, DefaultEnvelopeRisesThenFallsToSilence)
{
    EngineFixture f;
    RowDriver d (f);
    const juce::ADSR::Parameters p { 0.0025f, 0.05f, 0.0f, 0.05f };
    d.envelope (p.attack, p.decay, p.sustain, p.release);
    d.step (true);
    const auto out = d.runBlocks (4000, p);

    // 2.5 ms of attack is 110.25 samples, 50 ms of decay 2205.
    const auto peak = firstIndexOf (out, [] (float x) { return x >= 1.0f; });
    EXPECT_NEAR (peak, 110, 1);
    const auto silent = firstIndexOf (out, [] (float x) { return x <= 0.0f; });
    EXPECT_NEAR (silent, 110 + 2205, 2);

    for (int i = 1; i <= peak; ++i)
        EXPECT_GT (out[(size_t) i], out[(size_t) i - 1]);

    for (int i = peak + 1; i < silent; ++i)
        EXPECT_LT (out[(size_t) i], out[(size_t) i - 1]);

    // An Off step after the fall changes nothing audible.
    d.step (false);
    const auto after = d.runBlocks (1024, p);
    EXPECT_TRUE (std::all_of (after.begin(), after.end(), [] (float x) { return x == 0.0f; }));
}

TEST (AmpGateRow, SecondOnStepAttacksFromThePresentLevel)
{
    EngineFixture f;
    RowDriver d (f);
    const juce::ADSR::Parameters p { 0.01f, 0.01f, 0.5f, 0.05f };   // 441 samples of attack
    d.envelope (p.attack, p.decay, p.sustain, p.release);
    d.step (true);
    const auto first = d.runBlocks (2048, p);
    ASSERT_FLOAT_EQ (first.back(), 0.5f);

    d.step (true);
    const auto second = d.runBlocks (1024, p);
    EXPECT_GT (second.front(), 0.5f);
    EXPECT_LT (second.front(), 0.51f);
    // From 0.5 the attack needs half its time to reach 1.
    EXPECT_NEAR (firstIndexOf (second, [] (float x) { return x >= 1.0f; }), 220, 2);
}

TEST (AmpGateRow, ReleaseFromFullLevelIsLinearOver4410Samples)
{
    EngineFixture f;
    RowDriver d (f);
    const juce::ADSR::Parameters p { 0.0f, 0.1f, 1.0f, 0.1f };
    d.envelope (p.attack, p.decay, p.sustain, p.release);
    d.step (true);
    ASSERT_FLOAT_EQ (d.runBlocks (1024, p).back(), 1.0f);

    d.step (false);
    const auto out = d.runBlocks (5000, p);
    const auto silent = firstIndexOf (out, [] (float x) { return x <= 0.0f; });
    EXPECT_NEAR (silent, 4410, 1);

    for (int i = 0; i < 4400; ++i)
        EXPECT_NEAR (out[(size_t) i], 1.0f - (float) (i + 1) / 4410.0f, 1.0e-4f) << i;
}

TEST (AmpGateRow, StoppedHostHoldsTheSustainLevel)
{
    EngineFixture f;
    f.set ("SUSTAINS0", 0.4f);
    f.prepare (44100.0, 512);
    f.playHead.ppq = 0.3;   // step 1; step 2 starts in block 9 and decays to the sustain level
    f.runSignal (16);

    f.playHead.playing = false;
    const auto out = f.runSignal (40);

    for (size_t i = 0; i < out.size(); i += 97)
        EXPECT_NEAR (out[i], 0.4f, 1.0e-4f) << i;
}

TEST (AmpGateRow, ReverseReadsTheLastStepBackwards)
{
    EngineFixture f;
    RowDriver d (f);
    const juce::ADSR::Parameters p { 0.0f, 0.0f, 1.0f, 0.0f };
    d.envelope (p.attack, p.decay, p.sustain, p.release);
    const auto sampleNumber = [] (int64_t n) { return (float) n; };

    d.step (true);
    for (int b = 0; b < 6000 / 500; ++b)
        d.run (500, sampleNumber);

    // The ring holds the first step's 6000 samples, 0 to 5999, in order.
    d.row.reverse = true;
    d.step (true);
    std::vector<float> out;

    for (int b = 0; b < 8; ++b)
    {
        const auto part = d.run (1000, sampleNumber);
        out.insert (out.end(), part.begin(), part.end());
    }

    EXPECT_EQ (out[0], 5999.0f);
    EXPECT_EQ (out[1], 5998.0f);
    EXPECT_EQ (out[2999], 3000.0f);
    // The writes restart from index 0 while the read runs down from 5999: past
    // the middle of the step the read finds this step's own samples.
    EXPECT_EQ (out[3000], 6000.0f + 2999.0f);
    EXPECT_EQ (out[5998], 6001.0f);
    // After 5999 samples the read reaches index 0 and stays there, returning
    // whatever the wrapping writes last put there.
    EXPECT_EQ (out[5999], 6000.0f);
    EXPECT_EQ (out[6000], 12000.0f);
    EXPECT_EQ (out[7999], 12000.0f);
    EXPECT_EQ (d.row.readPosition, -1.0f);
}

TEST (AmpGateRow, ReverseReadCanReturnALaterSampleOfTheSameBlock)
{
    EngineFixture f;
    RowDriver d (f);
    d.envelope (0.0f, 0.0f, 1.0f, 0.0f);
    d.row.samplesPerStep = 100.0f;
    d.row.reverse = true;
    d.step (true);

    // The whole block is written before any output is read.
    const auto out = d.run (100, [] (int64_t n) { return (float) n; });
    EXPECT_EQ (out[0], 99.0f);
    EXPECT_EQ (out[99], 0.0f);
}

TEST (AmpGateRow, HalfSampleStepLengthWrapsTheWritePosition)
{
    EngineFixture f;
    RowDriver d (f);
    d.envelope (0.0f, 0.0f, 1.0f, 0.0f);
    d.row.samplesPerStep = 5512.5f;
    d.step (true);

    d.run (5513, [] (int64_t n) { return (float) n; });
    EXPECT_EQ (d.row.writePosition, 0.5f);
    EXPECT_EQ (d.row.ringBuffer.getSample (0, 5512), 5512.0f);

    d.run (2, [] (int64_t n) { return (float) n; });
    EXPECT_EQ (d.row.writePosition, 2.5f);
    EXPECT_EQ (d.row.ringBuffer.getSample (0, 0), 5513.0f);
    EXPECT_EQ (d.row.ringBuffer.getSample (1, 1), 5514.0f);
    EXPECT_EQ (d.row.ringBuffer.getSample (0, 5513), 0.0f) << "index 5513 is never written";
}

TEST (AmpGateRow, ReverseSwitchedOnMidStepContinuesWhereTheReadStands)
{
    EngineFixture f;
    RowDriver d (f);
    d.envelope (0.0f, 0.0f, 1.0f, 0.0f);
    d.step (true);
    d.run (3000, [] (int64_t n) { return (float) n; });
    EXPECT_EQ (d.row.readPosition, 5999.0f) << "the read moves only in reverse";

    d.row.reverse = true;
    const auto out = d.run (10, [] (int64_t n) { return (float) n; });
    // Index 5999 has not been written since the ring was cleared.
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (d.row.readPosition, 5989.0f);
}

TEST (AmpGateRow, StepLengthIsLimitedToTheRing)
{
    const struct { float samples; float limited; } cases[] = {
        { 6000.0f, 6000.0f },
        { 5512.5f, 5512.5f },
        { 199999.0f, 199999.0f },
        { 216002.2f, 199999.0f },                                  // trips at 40 bpm and 96 kHz
        { std::numeric_limits<float>::infinity(), 199999.0f },    // a tempo of 0
        { std::numeric_limits<float>::quiet_NaN(), 199999.0f },
        { 0.25f, 1.0f },
        { -36000.0f, 1.0f },                                       // a negative tempo
        { -std::numeric_limits<float>::infinity(), 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_EQ (AmpGateRow::limitStepLength (c.samples), c.limited) << c.samples;
}

TEST (AmpGateRow, PrepareClearsTheRingButKeepsPositionsAndStage)
{
    EngineFixture f;
    RowDriver d (f);
    d.envelope (0.0f, 0.0f, 1.0f, 0.0f);
    d.step (true);
    d.run (1000, [] (int64_t) { return 0.7f; });
    ASSERT_EQ (d.row.writePosition, 1000.0f);

    d.row.prepare (48000.0f, 512.0f);
    EXPECT_EQ (d.row.writePosition, 1000.0f);
    EXPECT_TRUE (d.row.envelope.isActive());
    EXPECT_EQ (d.row.ringBuffer.getSample (0, 10), 0.0f);
    EXPECT_EQ (d.row.ringBuffer.getNumSamples(), AmpGateRow::ringCapacity);
}

TEST (AmpGateRow, HalfSampleStepLengthReverseRead)
{
    EngineFixture f;
    RowDriver d (f);
    d.envelope (0.0f, 0.0f, 1.0f, 0.0f);
    d.row.samplesPerStep = 5512.5f;

    // Fill the ring with its own index numbers, then start an On step in reverse.
    d.step (true);
    d.run (5513, [] (int64_t n) { return (float) n; });
    d.row.reverse = true;
    d.step (true);

    std::vector<float> out;

    for (int b = 0; b < 12; ++b)
    {
        const auto part = d.run (500, [] (int64_t n) { return (float) (100000 + n); });
        out.insert (out.end(), part.begin(), part.end());
    }

    // The read starts at L - 1 = 5511.5 (index 5511) and runs down one per
    // sample to 0.5 (index 0) after 5511 samples; then -0.5 is limited to 0.
    EXPECT_EQ (out[0], 5511.0f);
    EXPECT_EQ (out[1], 5510.0f);
    EXPECT_EQ (out[2000], 3511.0f);
    // Index 0 holds the new step's sample 5513, written at position 0.5 when
    // the writes wrapped, earlier in the same block.
    EXPECT_EQ (out[5511], 100000.0f + 5513.0f + 5513.0f);
    EXPECT_EQ (out[5999], out[5511]);
    EXPECT_EQ (d.row.readPosition, -1.0f);
}

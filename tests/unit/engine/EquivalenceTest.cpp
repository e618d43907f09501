/*
 * Runs engine code and a naive loop from the same starting state and demands exactly equal
 * results. The tests write the public fields of the lane, the row and the shared record directly
 * and call one engine function at a time, so no parameter or host block interferes. Random input
 * comes from generators with fixed seeds, so a failing case comes back on the next run. State such
 * as the ring, the write position and the envelope level carries over from case to case, which is
 * why the expected side starts from a copy of the row's current state before the row runs.
 */
#include "EngineFixture.h"

#include <random>

// The engine's shortcuts (the free-running hit search, the ring's write pass,
// the envelope and reverse output passes) against the plain per-sample
// formulas they stand for. Every result must be identical, bit for bit.
namespace
{
    // Counting sample by sample: add one, take the remainder, stop at the hit.
    int countSampleBySample (double counter, double offset, double samplesPerStep, int counts)
    {
        // Counts start at 1, which leaves 0 free to mean that no hit falls in the block. With
        // counter 5, offset 0 and a step of 4 the sums 6, 7, 8 leave 2, 3, 0, so the result is 3.
        for (int i = 1; i <= counts; ++i)
        {
            counter += 1.0;

            // fmod keeps the sign of the sum, so a sum below zero leaves a remainder of zero or
            // less and counts as a hit at once.
            if (std::fmod (counter + offset, samplesPerStep) < 1.0)
                return i;
        }

        return 0;
    }

    // Unlike ==, this tells 0.0 from -0.0 and accepts two NaNs with equal bits.
    bool sameBits (float a, float b)   { return std::memcmp (&a, &b, sizeof (float)) == 0; }
}

TEST (Equivalence, FreeHitSearchMatchesCountingSampleBySample)
{
    std::mt19937_64 random (42);
    // Steps of 1.0 and 0.5 make every count a hit, because the remainder stays below the divisor;
    // 220500 is longer than the largest count, so a search can end empty.
    const float stepLengths[] = { 882.0f, 960.0f, 2672.0903f, 44100.0f, 160.0f, 8000.0f, 4.5f, 4.0f,
                                  3.0f, 1.5f, 1.0f, 0.5f, 220500.0f, 5512.5f, 9000.09f };
    const int blockSizes[] = { 1, 2, 7, 8, 9, 32, 511, 512, 1024, 4096, 65535 };
    int cases = 0, hits = 0;

    for (const auto S : stepLengths)
    {
        for (const auto counts : blockSizes)
        {
            for (int trial = 0; trial < 60; ++trial)
            {
                // Counters near a hit, far from one, and very large; offsets as
                // the swing makes them (± 0.12 × S × amount, in float) and odd ones.
                std::uniform_int_distribution<int64_t> small (0, 20000000);
                double counter = (double) small (random);

                // Snaps the counter to a step start plus 0, 1 or 2, where a search that is off by
                // one would show. The two large ranges still hold whole numbers exactly in a
                // double, so adding one loses nothing.
                if (trial % 5 == 1)
                    counter = std::floor (counter / (double) S) * (double) S + (double) (trial % 3);
                else if (trial % 5 == 2)
                    counter = std::ldexp (1.0, 39) + (double) small (random);
                else if (trial % 5 == 3)
                    counter = std::ldexp (1.0, 41) + (double) small (random);

                std::uniform_real_distribution<float> amount (0.0f, 1.0f);
                // Takes -1, 0 or 1, the values the swing parity can have. With S 882, an amount of
                // 0.5 and parity -1 the offset is -52.92.
                const float parity = (float) (trial % 3) - 1.0f;
                auto offset = (double) (1.0f * amount (random) * parity * 0.12f * S);

                // The first sum is then -2, so the first count has to be the hit whatever S is.
                if (trial % 7 == 6)
                    offset = -(double) counter - 3.0;   // a sum below zero

                const auto expected = countSampleBySample (counter, offset, (double) S, counts);
                ASSERT_EQ (AmpGateLane::findFreeHit (counter, offset, (double) S, counts), expected)
                    << "counter " << counter << " offset " << offset << " S " << S << " counts " << counts;
                ++cases;
                hits += expected > 0 ? 1 : 0;
            }
        }
    }

    // Keeps the test from passing on empty searches: of the 9900 cases more than 990 must hit and
    // at least one must miss.
    EXPECT_GT (hits, cases / 10);
    EXPECT_LT (hits, cases);
}

// The lane's free clock over many blocks of changing size, with swing and a
// moving host position, against the same clock counted sample by sample.
TEST (Equivalence, FreeClockOverManyBlocks)
{
    EngineFixture f;
    auto& lane = f.lane();
    f.shared().syncMode = 0.0f;
    f.shared().lengthSteps = 12.0f;
    f.shared().swingOn = true;
    f.shared().isPlaying = true;

    std::mt19937 random (3);
    std::uniform_int_distribution<int> sizes (1, 2048);
    // The plain clock starts from the lane's own values, so a difference can come only from the
    // counting.
    double counter = lane.sampleCounter;
    int step = lane.currentStep;
    const float rates[] = { 1.0f, 0.75f, 0.33f, 0.0f, 0.91f };

    // The rate changes every 400 blocks and the swing amount every 97, so they meet in shifting
    // pairs. The position stays negative for the first 541 blocks, which gives negative parity
    // too.
    for (int b = 0; b < 4000; ++b)
    {
        const auto r = rates[(b / 400) % 5];
        const auto amount = (float) ((b / 97) % 4) / 3.0f;
        const auto ppq = (float) b * 0.37f - 200.0f;
        f.shared().rate = r;
        f.shared().swingAmount = amount;

        // The plain clock, word for word.
        const auto parity = std::fmod (std::trunc (ppq), 2.0f);
        // The division is done in double and then narrowed to float; doing it in float could round
        // S differently and move a hit by a sample.
        const auto S = (float) (44100.0 / (double) lane.freeRateRange.convertFrom0to1 (r));
        const auto O = 1.0f * amount * parity * 0.12f * S;

        for (int i = 0; i < (int) lane.blockSamples; ++i)
        {
            counter += 1.0;

            // Leaving the loop at a hit also stops the counter there. A hit on sample 5 of a 512
            // sample block moves the counter by 5, and the step by one at most.
            if (std::fmod (counter + (double) O, (double) S) < 1.0)
            {
                step = (step + 1) % 12;
                break;
            }
        }

        lane.updateStepClock (ppq, 120.0f);
        ASSERT_EQ (lane.sampleCounter, counter) << "block " << b;
        ASSERT_EQ (lane.currentStep, step) << "block " << b;
        // The new size is set after the comparison, so both clocks count the same length in the
        // next round.
        lane.blockSamples = (float) sizes (random);
    }
}

// The write pass: the ring and the final write position against the plain
// loop of the defined formula, fmod in float after every sample.
TEST (Equivalence, RingWritePassMatchesThePlainLoop)
{
    EngineFixture f;
    auto& row = f.row();
    row.setEnvelopeParameters ({ 0.0f, 0.0f, 1.0f, 0.0f });
    std::mt19937 random (11);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);

    const float lengths[] = { 6000.0f, 5512.5f, 9000.09f, 2756.25f, 4000.0f, 199999.0f, 1.0f, 1.5f, 3.3f,
                              17.0001f, 123456.79f, 1102.5f, 24000.0f, 8.0f, 65537.3f };
    const int blockSizes[] = { 1, 7, 512, 4096, 20000 };

    for (const auto L : lengths)
    {
        // The last starts can lie beyond the step, as when a step gets shorter while the ring is
        // running. With L 6000 and start 15000 one sample goes to 15000, then fmod (15001, 6000)
        // brings the position to 3001.
        const float starts[] = { 0.0f, L - 1.0f, L * 0.37f, 0.5f, 1.0f, L + 3.0f, 2.5f * L, 131071.99f };

        for (const auto start : starts)
        {
            for (const auto n : blockSizes)
            {
                // The plain loop indexes the ring with the start itself, so a start outside the
                // ring is skipped. The negated test also turns away a NaN.
                if (! (start >= 0.0f) || start >= (float) AmpGateRow::ringCapacity - 1.0f)
                    continue;

                juce::AudioBuffer<float> input (2, n);

                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < n; ++i)
                        input.setSample (c, i, sample (random));

                // The copy holds what earlier cases left behind. Comparing the full capacity later
                // therefore also catches a write to a position that should have stayed untouched.
                juce::AudioBuffer<float> expectedRing (row.ringBuffer);
                auto position = start;

                for (int i = 0; i < n; ++i)
                {
                    for (int c = 0; c < 2; ++c)
                        expectedRing.setSample (c, (int) position, input.getSample (c, i));

                    // Each sum is rounded to float before the remainder is taken, and these
                    // roundings add up with lengths such as 17.0001. The row has to end on the
                    // same bits, not merely close to them.
                    position = std::fmod (position + 1.0f, L);
                }

                row.samplesPerStep = L;
                row.writePosition = start;
                row.reverse = false;
                // Cleared so that process does not treat the block as the start of a step, which
                // would replace the positions chosen here.
                row.stepChanged = 0;
                juce::dsp::AudioBlock<float> block (input);
                row.process (block);

                ASSERT_TRUE (sameBits (row.writePosition, position))
                    << "L " << L << " start " << start << " n " << n << ": " << row.writePosition << " vs " << position;

                for (int c = 0; c < 2; ++c)
                    ASSERT_EQ (std::memcmp (row.ringBuffer.getReadPointer (c), expectedRing.getReadPointer (c),
                                            sizeof (float) * (size_t) AmpGateRow::ringCapacity), 0)
                        << "L " << L << " start " << start << " n " << n;
            }
        }
    }
}

// Both output passes against the plain per-sample loops, with a moving envelope.
TEST (Equivalence, OutputPassesMatchThePlainLoops)
{
    EngineFixture f;
    auto& row = f.row();
    std::mt19937 random (5);
    std::uniform_real_distribution<float> sample (-1.0f, 1.0f);

    // Fill the ring with noise through the write pass.
    {
        // Ten blocks of 20000 samples are one more than the step length of 199999, so the write
        // pass goes over every position of the step.
        row.samplesPerStep = 199999.0f;
        juce::AudioBuffer<float> noise (2, 20000);

        for (int b = 0; b < 10; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < noise.getNumSamples(); ++i)
                    noise.setSample (c, i, sample (random));

            juce::dsp::AudioBlock<float> block (noise);
            row.process (block);
        }
    }

    // Some read starts lie outside the step on purpose, such as 5000 with L 3000, or -1 with L
    // 200, to exercise the clamp.
    const struct { float L, read; int n; bool reverse; } cases[] = {
        { 6000.0f, 5999.0f, 512, true }, { 6000.0f, 3.0f, 512, true }, { 6000.0f, 0.5f, 64, true },
        { 5512.5f, 5512.5f, 4096, true }, { 5512.5f, 40.25f, 100, true }, { 9000.09f, 8999.09f, 9500, true },
        { 1.0f, 0.0f, 64, true }, { 1.5f, 1.5f, 64, true }, { 3000.0f, 5000.0f, 512, true },
        { 200.0f, -1.0f, 300, true }, { 6000.0f, 100.0f, 512, false }, { 6000.0f, 100.0f, 129, false },
    };

    for (const auto& c : cases)
    {
        // A fresh On step, then the case's positions; the envelope is mid-attack.
        row.setEnvelopeParameters ({ 0.01f, 0.02f, 0.3f, 0.05f });
        row.envelope.noteOn();
        // Copied after noteOn, so both envelopes share the stage and also the level left by the
        // case before.
        juce::ADSR plainEnvelope = row.envelope;

        juce::AudioBuffer<float> io (2, c.n);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < c.n; ++i)
                io.setSample (ch, i, sample (random));

        // The plain version writes first, as the row does, then reads per sample.
        const juce::AudioBuffer<float> in (io);
        juce::AudioBuffer<float> ring (row.ringBuffer);
        // May lie beyond this case's L, since it comes from the previous case; the first remainder
        // pulls it back.
        auto write = row.writePosition;

        for (int i = 0; i < c.n; ++i)
        {
            for (int ch = 0; ch < 2; ++ch)
                ring.setSample (ch, (int) write, in.getSample (ch, i));

            write = std::fmod (write + 1.0f, c.L);
        }

        juce::AudioBuffer<float> expected (2, c.n);
        auto read = c.read;

        for (int i = 0; i < c.n; ++i)
        {
            const auto e = plainEnvelope.getNextSample();

            for (int ch = 0; ch < 2; ++ch)
            {
                if (c.reverse)
                {
                    // Once the read reaches 0, fmod (-1, L) gives -1 and the clamp returns it to
                    // 0, so the rest of the block repeats ring position 0. From read 3 the indices
                    // run 3, 2, 1, 0, 0, and the position left at the end is -1.
                    read = juce::jlimit (0.0f, c.L, read);
                    expected.setSample (ch, i, e * ring.getSample (ch, (int) read));
                }
                else
                {
                    expected.setSample (ch, i, in.getSample (ch, i) * e);
                }
            }

            if (c.reverse)
                read = std::fmod (read - 1.0f, c.L);
        }

        row.samplesPerStep = c.L;
        row.readPosition = c.read;
        row.reverse = c.reverse;
        row.stepChanged = 0;
        juce::dsp::AudioBlock<float> block (io);
        row.process (block);

        const auto context = "L " + std::to_string (c.L) + " read " + std::to_string (c.read) + " n " + std::to_string (c.n);
        // A forward pass must leave the read position alone. In reverse with L 1 and read 0 the
        // result is -0.0, which a comparison with == would not tell from 0.0.
        EXPECT_TRUE (sameBits (row.readPosition, c.reverse ? read : c.read)) << context;
        EXPECT_TRUE (sameBits (row.writePosition, write)) << context;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < c.n; ++i)
                ASSERT_TRUE (sameBits (io.getSample (ch, i), expected.getSample (ch, i)))
                    << context << " channel " << ch << " sample " << i;
    }
}

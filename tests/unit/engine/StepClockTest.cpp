/*
 * Checks which step the clock lands on, how long a row's step lasts in samples, and when a changed
 * setting takes effect. The first tests write the shared record by hand and call updateStepClock
 * on a lane, so position and tempo are exact. The later ones run whole blocks through the
 * processor, where order matters: a block clocks with the values already in the record and then
 * publishes its own sequence's values for the next block. Several expectations therefore lag a
 * parameter change by one block, or depend on what prepare left in the record.
 */
#include "EngineFixture.h"

// The step clock driven directly: the record's published values are set by
// hand and the lane is clocked at a chosen host position and tempo.
namespace
{
    // The field order matters, because the case tables fill this by position and leave trailing
    // fields at their defaults. The defaults mean straight sync in rate zone 5, which is 4 steps a
    // quarter, over 32 steps with the host playing.
    struct ClockSettings
    {
        float rate = 0.75f;
        float sync = 3.0f;
        bool swingOn = false;
        float swingAmount = 0.0f;
        float length = 32.0f;
        bool playing = true;
    };

    // Stands in for the publishing a processed block would do. It must run before updateStepClock,
    // which takes its settings from the record. The record's envelope is left as it was.
    void publish (SequencerState& shared, const ClockSettings& s)
    {
        shared.rate = s.rate;
        shared.syncMode = s.sync;
        shared.swingOn = s.swingOn;
        shared.swingAmount = s.swingAmount;
        shared.lengthSteps = s.length;
        shared.isPlaying = s.playing;
    }
}

TEST (StepClock, RateZonesOnTheRateGrid)
{
    // Each pair sits on either side of a zone boundary; the float nearest to
    // 0.13, 0.42 and 0.70 lies below its double constant, those nearest to
    // 0.28, 0.56 and 0.85 above it.
    const struct { int hundredths; int zone; } cases[] = {
        { -5, 0 }, { 0, 0 }, { 13, 0 }, { 14, 1 }, { 27, 1 }, { 28, 2 }, { 42, 2 }, { 43, 3 },
        { 55, 3 }, { 56, 4 }, { 70, 4 }, { 71, 5 }, { 84, 5 }, { 85, 6 }, { 99, 6 }, { 100, 7 },
    };

    // Dividing two exactly represented integers gives the float nearest to the hundredth, which
    // the boundary cases rely on.
    for (const auto& c : cases)
        EXPECT_EQ (AmpGateLane::rateZone ((float) c.hundredths / 100.0f), c.zone) << "RATE " << c.hundredths << "/100";

    // The whole grid is monotonic and covers every zone.
    int previous = 0;

    for (int k = 0; k <= 100; ++k)
    {
        // Multiplying by 0.01f carries that constant's own rounding error, so some values may
        // differ in the last bit from the quotients above. The zones must still not step
        // backwards.
        const auto zone = AmpGateLane::rateZone ((float) k * 0.01f);
        EXPECT_GE (zone, previous);
        previous = zone;
    }

    EXPECT_EQ (previous, 7);
}

TEST (StepClock, SyncedStepPositions)
{
    EngineFixture f;
    auto& lane = f.lane();

    const struct { ClockSettings s; float ppq; int step; const char* what; } cases[] = {
        { { 0.75f, 3.0f, false, 0.0f }, 2.3f, 9, "straight sixteenths" },
        { { 0.75f, 3.0f, false, 0.0f }, 9.0f, 4, "wraps at the length" },
        { { 0.75f, 3.0f, true, 1.0f }, 1.2f, 5, "odd beat swings early" },
        { { 0.75f, 3.0f, false, 1.0f }, 1.2f, 4, "swing switched off" },
        { { 0.75f, 3.0f, true, 0.0f }, 1.2f, 4, "swing amount 0" },
        { { 0.75f, 3.0f, true, 1.0f }, 2.2f, 8, "even beat does not swing" },
        { { 0.75f, 1.0f, false, 0.0f }, 2.3f, 13, "dotted: 6 steps a quarter" },
        { { 0.75f, 2.0f, false, 0.0f }, 3.0f, 7, "trips: 0.66666, not 2/3 (which gives 8)" },
        { { 0.0f, 3.0f, false, 0.0f }, 20.0f, 2, "zone 0: a step lasts 8 quarters" },
        { { 1.0f, 3.0f, false, 0.0f }, 0.5f, 8, "zone 7: 16 steps a quarter" },
        { { 0.75f, 3.0f, false, 0.0f, 6.0f }, 2.3f, 3, "length 6" },
        { { 0.75f, 3.0f, false, 0.0f, 1.0f }, 7.9f, 0, "length 1" },
        { { 0.75f, 3.0f, false, 0.0f }, -0.3f, 30, "before zero: -1.2 counts from the end" },
        { { 0.75f, 3.0f, true, 1.0f }, -1.2f, 26, "before zero, odd beat: parity -1 swings back" },
        { { 0.75f, 3.0f, false, 0.0f }, -1.2f, 27, "before zero without swing" },
        { { 0.75f, 3.0f, false, 0.0f }, -8.0f, 0, "exactly a whole pattern before zero" },
    };

    for (const auto& c : cases)
    {
        publish (f.shared(), c.s);
        lane.updateStepClock (c.ppq, 120.0f);
        // The step is held in three places, the lane, the shared record and the lane's row, and
        // they must agree after each call.
        EXPECT_EQ (lane.currentStep, c.step) << c.what;
        EXPECT_EQ (f.shared().currentStep.get(), c.step) << c.what;
        EXPECT_EQ (lane.row.currentStep, c.step) << c.what;
    }
}

TEST (StepClock, StoppedHostMovesNoStepButFreeCountRuns)
{
    EngineFixture f;
    auto& lane = f.lane();

    ClockSettings synced;
    publish (f.shared(), synced);
    lane.updateStepClock (2.3f, 120.0f);
    ASSERT_EQ (lane.currentStep, 9);

    synced.playing = false;
    publish (f.shared(), synced);
    // Position 5.0 would be step 20 if the host were playing, so staying on 9 shows that the stop
    // holds the step.
    lane.updateStepClock (5.0f, 120.0f);
    EXPECT_EQ (lane.currentStep, 9);

    ClockSettings free { 1.0f, 0.0f };
    free.playing = false;
    publish (f.shared(), free);
    // No processor block runs here, so the block length the free counter works with is set by
    // hand.
    lane.blockSamples = 512.0f;
    const auto counter = lane.sampleCounter;

    for (int b = 0; b < 20; ++b)
        lane.updateStepClock (5.0f, 120.0f);

    EXPECT_EQ (lane.currentStep, 9);
    // At rate 1.0 a free step lasts 882 samples. A counter that restarted at each step could not
    // get 5120 ahead, so this shows it keeps accumulating while the host is stopped.
    EXPECT_GT (lane.sampleCounter, counter + 512.0 * 10);
}

// At 48 kHz and 120 bpm a quarter is 24000 samples, so 4 steps a quarter gives 6000 and 6 gives
// 4000. The row's length can differ from the clock's: at RATE 0 the clock's step would last 192000
// samples.
TEST (StepClock, RowStepLengths)
{
    EngineFixture f (48000.0, 512);
    auto& lane = f.lane();

    const struct { float rate; float sync; float samples; const char* what; } cases[] = {
        { 0.75f, 3.0f, 6000.0f, "straight" },
        { 0.75f, 1.0f, 4000.0f, "dotted, 6 per beat" },
        { 0.75f, 2.0f, 9000.09f, "trips, 2.66664 per beat" },
        { 0.0f, 3.0f, 24000.0f, "RATE 0: one quarter note, not the clock's 8" },
        { 1.0f, 0.0f, 6000.0f, "free mode follows the tempo, not the free rate" },
    };

    for (const auto& c : cases)
    {
        publish (f.shared(), { c.rate, c.sync });
        lane.updateStepClock (0.0f, 120.0f);
        // The tolerance has to stay below 0.09, or an exact 8/3 steps a beat, which gives 9000,
        // would pass as trips.
        EXPECT_NEAR (lane.row.samplesPerStep, c.samples, 0.01f) << c.what;
    }
}

TEST (StepClock, FreeRates)
{
    EngineFixture f;
    const auto& range = f.lane().freeRateRange;

    EXPECT_FLOAT_EQ (range.convertFrom0to1 (0.0f), 1.0f);
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (1.0f), 50.0f);
    // A linear range would give 37.75 here, so this pins down the skew towards slow rates.
    EXPECT_NEAR (range.convertFrom0to1 (0.75f), 16.504f, 0.001f);
    EXPECT_NEAR (44100.0 / (double) range.convertFrom0to1 (0.75f), 2672.09, 0.01);
}

// Free mode through the processor: how many blocks lie between step starts.
TEST (StepClock, FreeModeHitsPerBlock)
{
    // The counter starts again from zero at a step and drops the excess. With S = 882 and blocks
    // of 512, a step falls after 1024 samples; carrying the spare 142 over would sometimes put two
    // steps in neighbouring blocks. Likewise 2672.09 samples need six blocks, 3072 samples.
    const struct { float rate; int blockSize; int blocksPerStep; } cases[] = {
        { 1.0f, 1024, 1 },   // S = 882: one step per block, never two
        { 1.0f, 512, 2 },    // a step every second block
        { 0.75f, 512, 6 },   // S about 2672.09: every sixth block
    };

    for (const auto& c : cases)
    {
        EngineFixture f (44100.0, c.blockSize);
        f.set ("SYNCS0", 0.0f);
        f.set ("RATES0", c.rate);
        f.prepare (44100.0, c.blockSize);

        std::vector<int> starts;
        // Read before the first block, so that a step taken in that block counts as a start.
        int previous = f.shared().currentStep;

        for (int b = 0; b < 80; ++b)
        {
            f.run();
            const int step = f.shared().currentStep;

            if (step != previous)
            {
                EXPECT_EQ (step, (previous + 1) % 32) << "one step at a time";
                starts.push_back (b);
            }

            previous = step;
        }

        ASSERT_GT (starts.size(), 5u);

        // Starts at 2 to leave out the first interval: the first block still clocks with the
        // settings prepare published, so that spacing may differ.
        for (size_t i = 2; i < starts.size(); ++i)
            EXPECT_EQ (starts[i] - starts[i - 1], c.blocksPerStep) << "rate " << c.rate << ", blocks of " << c.blockSize;
    }
}

// Values published in one block reach the clock and the envelope only in the next.
TEST (StepClock, PublishedValuesAreUsedOneBlockLater)
{
    EngineFixture f;
    f.set ("SUSTAINS0", 1.0f);
    f.set ("ATTACKS0", 0.0f);
    f.prepare (44100.0, 512);
    f.run();
    // The second block lets the row take over the zero attack that the first one published, giving
    // a settled start.
    f.run();

    f.set ("ATTACKS0", 1.0f);
    f.run();
    // A new attack is published in two stages, 0.5 and then 1.0, and the row follows one block
    // behind with 0, 0.5 and 1.0.
    EXPECT_FLOAT_EQ (f.shared().envelope.attack, 0.5f);
    EXPECT_FLOAT_EQ (f.row().envelope.getParameters().attack, 0.0f);
    f.run();
    EXPECT_FLOAT_EQ (f.shared().envelope.attack, 1.0f);
    EXPECT_FLOAT_EQ (f.row().envelope.getParameters().attack, 0.5f);
    f.run();
    EXPECT_FLOAT_EQ (f.row().envelope.getParameters().attack, 1.0f);

    // A rate change: the block that reads it still clocks with the old rate.
    f.playHead.ppq = 2.3;
    f.run (512, {}, false);
    ASSERT_EQ (f.shared().currentStep.get(), 9);
    f.set ("RATES0", 0.5f);   // zone 3: one step a quarter
    f.run (512, {}, false);
    EXPECT_EQ (f.shared().currentStep.get(), 9);
    EXPECT_FLOAT_EQ (f.shared().rate, 0.5f);
    // Now the new rate is in use: 2.3 quarters at one step a quarter is step 2, where the old rate
    // gave 9.
    f.run (512, {}, false);
    EXPECT_EQ (f.shared().currentStep.get(), 2);
}

// Prepare leaves sequence 7's values in the record even though sequence 2 is selected. The first
// block then replaces them with sequence 2's, here all defaults.
TEST (StepClock, PrepareLeavesTheLastSequencesSettingsPublished)
{
    EngineFixture f;
    f.set ("RATES7", 0.2f);
    f.set ("SYNCS7", 1.0f);
    f.set ("LENGTHS7", 3.0f);   // 6 steps
    f.set ("ATTACKS7", 0.25f);
    f.set ("SWING_AMOUNTS7", 0.4f);
    f.set ("SWING_MODES7", 0.0f);
    f.set ("SEQUENCE", 2.0f);
    f.prepare (44100.0, 512);

    EXPECT_FLOAT_EQ (f.shared().rate, 0.2f);
    EXPECT_FLOAT_EQ (f.shared().syncMode, 1.0f);
    EXPECT_FLOAT_EQ (f.shared().lengthSteps, 6.0f);
    EXPECT_FLOAT_EQ (f.shared().envelope.attack, 0.25f);
    EXPECT_FLOAT_EQ (f.shared().swingAmount, 0.4f);
    EXPECT_FALSE (f.shared().swingOn.get());

    f.run();
    EXPECT_FLOAT_EQ (f.shared().rate, 0.75f);
    EXPECT_FLOAT_EQ (f.shared().syncMode, 3.0f);
    EXPECT_FLOAT_EQ (f.shared().lengthSteps, 32.0f);
    EXPECT_FLOAT_EQ (f.shared().envelope.attack, 0.0025f);
    EXPECT_TRUE (f.shared().swingOn.get());
}

TEST (StepClock, SequenceThatIsNotPlayingStaysFrozen)
{
    EngineFixture f;
    f.set ("SEQUENCE", 2.0f);
    f.set ("SYNCS2", 0.0f);
    f.set ("RATES2", 1.0f);
    f.prepare (44100.0, 512);
    f.runSignal (20);

    struct Snapshot
    {
        int step, rowStep;
        double counter;
        float write, read, envelopeAttack, smoothedCutoff, smoothedInput, panNow;

        // Exact float comparison is intended: a frozen sequence must not move by even one
        // smoothing step.
        bool operator== (const Snapshot& o) const
        {
            return step == o.step && rowStep == o.rowStep && counter == o.counter && write == o.write
                && read == o.read && envelopeAttack == o.envelopeAttack && smoothedCutoff == o.smoothedCutoff
                && smoothedInput == o.smoothedInput && panNow == o.panNow;
        }
    };

    auto snapshot = [&f]
    {
        auto& lane = f.lane (2);
        auto& voice = f.engine().getVoice (2);
        auto& pan = f.engine().getPanLane (2).row;
        return Snapshot { lane.currentStep, lane.row.currentStep, lane.sampleCounter, lane.row.writePosition,
                          lane.row.readPosition, lane.row.envelope.getParameters().attack,
                          voice.smoothedCutoff.getCurrentValue(), voice.smoothedInput.getCurrentValue(),
                          pan.steps[(size_t) pan.currentStep].smoothedPan.getCurrentValue() };
    };

    const auto before = snapshot();
    // Free mode has made the counter run, so the later comparison is not merely between untouched
    // zeros.
    ASSERT_GT (before.counter, 0.0);

    f.set ("SEQUENCE", 5.0f);
    f.set ("RATES2", 0.1f);
    f.set ("ATTACKS2", 0.9f);
    f.set ("FILTER_CUTOFFS2", 0.1f);
    // Aimed at the step the row rests on, because the snapshot reads that step's pan. If sequence
    // 2 were still processed, these changes would pull its smoothed values away from the snapshot.
    f.set ("PAN_ROWS2" + juce::String (before.rowStep), 1.0f);
    f.set ("INPUT", 0.9f);
    f.runSignal (30);

    EXPECT_EQ (f.engine().getCurrentSequence(), 5);
    EXPECT_TRUE (snapshot() == before);

    // Back on sequence 2, its first block still clocks with what sequence 5 published.
    f.set ("SEQUENCE", 2.0f);
    f.run();
    // Sequence 2 itself is set to sync 0; the 3 is sequence 5's default, taken from the record. By
    // the end of the same block the record holds sequence 2's own rate, 0.1.
    EXPECT_EQ (f.lane (2).syncMode, 3);
    EXPECT_FLOAT_EQ (f.shared().rate, 0.1f);
}

/*
 * Exercises TemplateProcessor as a host would: it asks for fixed properties and bus layouts,
 * prepares, attaches a play head and runs blocks. The audio tests process buffers in place and
 * compare them with a saved copy, with a second render or with computed values. A play head is set
 * before the first block because its presence, tempo and position decide what processBlock does.
 * The noise is seeded, so separate renders receive the same input.
 */
#include "core/TemplateProcessor.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

namespace
{
    using Set = juce::AudioChannelSet;

    // Returns noise between -scale and scale. The same seed and size give the same samples, and
    // one generator runs through the channels in turn, so left and right differ.
    juce::AudioBuffer<float> noise (int channels, int samples, float scale = 0.5f, int seed = 1)
    {
        juce::Random random (seed);
        juce::AudioBuffer<float> buffer (channels, samples);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < samples; ++i)
                buffer.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * scale);
        return buffer;
    }

    // The shapes are compared first because memcmp needs both channels to hold the same number of
    // samples. Being bytewise, it also tells 0.0f from -0.0f.
    bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;
        for (int c = 0; c < a.getNumChannels(); ++c)
            if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
                return false;
        return true;
    }

    // Takes the value in the parameter's own units and converts it, because setValueNotifyingHost
    // expects 0..1.
    void set (TemplateProcessor& p, const juce::String& id, float plainValue)
    {
        auto* parameter = p.valueTreeState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }
}

TEST (ProcessorShell, FixedAnswers)
{
    TemplateProcessor p;
    EXPECT_EQ (p.getName(), "Molv");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    // The BYPASS parameter exists, but it is not handed to the host as its bypass control.
    EXPECT_EQ (p.getBypassParameter(), nullptr);

    EXPECT_EQ (p.getNumPrograms(), 1);
    // An index beyond the single program must leave program 0 selected.
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    // The one program is named: an unnamed program makes the host's program list invalid.
    EXPECT_EQ (p.getProgramName (0), "Default");
    p.changeProgramName (0, "Other");
    EXPECT_EQ (p.getProgramName (0), "Default");

    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_TRUE (p.getBus (true, 0)->isEnabled());
    EXPECT_TRUE (p.getBus (false, 0)->isEnabled());
}

TEST (ProcessorShell, OnlyStereoInAndOutIsAccepted)
{
    TemplateProcessor p;
    // Both sides must be stereo. The mixed rows make sure that one stereo side is not enough, and
    // the 5.1 row that merely matching sides are not enough.
    struct Case { Set in, out; bool accepted; };
    const Case cases[] {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::mono(), Set::stereo(), false },
        { Set::create5point1(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted) << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

TEST (ProcessorShell, PrepareFollowsTheHost)
{
    TemplateProcessor p;
    // These values hold before any prepareToPlay call.
    EXPECT_EQ (p.sampleRate, 44100.0f);
    EXPECT_EQ (p.blockSize, 512.0f);

    p.prepareToPlay (48000.0, 256);
    EXPECT_EQ (p.sampleRate, 48000.0f);
    EXPECT_EQ (p.blockSize, 256.0f);
    EXPECT_EQ (p.gateEngine.getSampleRate(), 48000.0f);
    // Reads the rate from a nested row, and further down from a voice, to show that it is passed
    // on below the engine itself.
    EXPECT_EQ (p.gateEngine.getAmpLane (3).row.sampleRate, 48000.0f);

    // Prepares again without releasing first; the new rate and size must replace the old ones
    // throughout.
    p.prepareToPlay (96000.0, 1024);
    EXPECT_EQ (p.sampleRate, 96000.0f);
    EXPECT_EQ (p.blockSize, 1024.0f);
    EXPECT_EQ (p.gateEngine.getSampleRate(), 96000.0f);
    EXPECT_EQ (p.gateEngine.getMaximumBlockSize(), 1024);
    EXPECT_EQ (p.gateEngine.getVoice (7).sampleRate, 96000.0f);
}

TEST (ProcessorShell, WithoutPlayHeadTheAudioIsUntouched)
{
    TemplateProcessor p;
    p.prepareToPlay (44100.0, 512);
    // At a scale of 80 many samples lie beyond the final clip at 52, so running the clip would
    // change the buffer.
    auto buffer = noise (2, 512, 80.0f);
    const auto original = buffer;
    juce::MidiBuffer midi;

    p.setPlayHead (nullptr);
    for (int block = 0; block < 4; ++block)
        p.processBlock (buffer, midi);

    // Not even the final clip runs.
    EXPECT_TRUE (identical (buffer, original));
}

TEST (ProcessorShell, MissingTempoAndPositionMeanOneTwentyAtZero)
{
    // Renders eight blocks with a new processor and returns the audio with the published tempo.
    // Each block number is its own noise seed, so every call gets the same input and only the play
    // head differs.
    auto render = [] (const TestPlayHead& head)
    {
        TemplateProcessor p;
        p.prepareToPlay (44100.0, 512);
        p.setPlayHead (const_cast<TestPlayHead*> (&head));
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> out (2, 512 * 8);

        for (int block = 0; block < 8; ++block)
        {
            auto buffer = noise (2, 512, 0.5f, block);
            p.processBlock (buffer, midi);
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, block * 512, buffer, c, 0, 512);
        }
        return std::make_pair (out, p.sequencerState.bpm.get());
    };

    TestPlayHead noTempoNoPosition;
    noTempoNoPosition.info = juce::AudioPlayHead::PositionInfo();  // nothing set, not playing

    TestPlayHead noPositionAtAll;  // getPosition gives nothing

    auto explicitHead = TestPlayHead::playing (120.0, 0.0);
    // An empty PositionInfo is not playing, so the explicit head must be stopped too for the
    // renders to be comparable.
    explicitHead.info->setIsPlaying (false);

    const auto [expected, expectedBpm] = render (explicitHead);
    const auto [a, bpmA] = render (noTempoNoPosition);
    const auto [b, bpmB] = render (noPositionAtAll);

    EXPECT_EQ (expectedBpm, 120.0f);
    EXPECT_EQ (bpmA, 120.0f);
    EXPECT_EQ (bpmB, 120.0f);
    EXPECT_TRUE (identical (a, expected));
    EXPECT_TRUE (identical (b, expected));
}

TEST (ProcessorShell, PublishesTempoAndPlayingFlag)
{
    TemplateProcessor p;
    p.prepareToPlay (44100.0, 256);
    auto head = TestPlayHead::playing (90.0, 4.0);
    p.setPlayHead (&head);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();

    EXPECT_FALSE (p.sequencerState.isPlaying.get());
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.sequencerState.bpm.get(), 90.0f);
    EXPECT_TRUE (p.sequencerState.isPlaying.get());

    // Changes the same head between blocks. The new tempo must be published even though the
    // transport has stopped.
    head.info->setIsPlaying (false);
    head.info->setBpm (140.0);
    p.processBlock (buffer, midi);
    EXPECT_EQ (p.sequencerState.bpm.get(), 140.0f);
    EXPECT_FALSE (p.sequencerState.isPlaying.get());
}

TEST (ProcessorShell, FinalClipAtFiftyTwo)
{
    TemplateProcessor p;
    // Bypassed from the start, the output is the input, up to the final clip.
    set (p, "BYPASS", 1.0f);
    p.prepareToPlay (44100.0, 64);
    auto head = TestPlayHead::playing (120.0, 0.0);
    p.setPlayHead (&head);
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> buffer (2, 64);
    // The values lie on both sides of the limit and on it: 51.5 and -51.99 pass unchanged, 60 and
    // 1000 become 52, and -60 becomes -52. Eight values fit 64 samples evenly, so the pattern
    // continues across blocks.
    const float values[] { 60.0f, -60.0f, 51.5f, -52.0f, 0.25f, 52.0f, -51.99f, 1000.0f };

    // Let the mixers' own 50 ms ramps settle first.
    for (int block = 0; block < 60; ++block)
    {
        // The buffer is refilled each time because processBlock overwrites it. Sixty blocks of 64
        // samples last about 87 ms at 44100 Hz, longer than the ramps, and only the last block is
        // checked.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 64; ++i)
                buffer.setSample (c, i, values[i % 8]);
        p.processBlock (buffer, midi);
    }

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 64; ++i)
            EXPECT_FLOAT_EQ (buffer.getSample (c, i), juce::jlimit (-52.0f, 52.0f, values[i % 8])) << c << " " << i;
}

TEST (ProcessorShell, BuffersWithFewerThanTwoChannelsAreLeftAlone)
{
    TemplateProcessor p;
    p.prepareToPlay (44100.0, 128);
    auto head = TestPlayHead::playing (120.0, 0.0);
    p.setPlayHead (&head);
    juce::MidiBuffer midi;

    // A scale of 70 exceeds the clip, so a clipped mono buffer would be noticed.
    auto mono = noise (1, 128, 70.0f);
    const auto original = mono;
    p.processBlock (mono, midi);
    EXPECT_TRUE (identical (mono, original));

    // With no channels there is nothing to compare; the test passes when the call returns.
    juce::AudioBuffer<float> empty (0, 128);
    p.processBlock (empty, midi);
    SUCCEED();
}

TEST (ProcessorShell, BlocksLongerThanPreparedRunAsConsecutiveBlocks)
{
    // Host blocks longer than announced are processed piecewise; the result is
    // what the same audio gives in blocks of the prepared size.
    auto render = [] (int preparedSize, int hostBlock)
    {
        TemplateProcessor p;
        p.prepareToPlay (48000.0, preparedSize);
        auto head = TestPlayHead::playing (120.0, 0.0);
        p.setPlayHead (&head);
        juce::MidiBuffer midi;
        const int total = 8192;
        auto input = noise (2, total, 0.5f, 7);
        juce::AudioBuffer<float> out (2, total);

        // The host block size must divide 8192 evenly, otherwise the last copy would reach past
        // the end of the input. Both 256 and 2048 do.
        for (int start = 0; start < total; start += hostBlock)
        {
            // At 120 BPM two quarter notes pass per second, so sample 2048 lies at about 0.0853.
            // With blocks of 2048 the head is updated once where the reference run gets eight
            // updates.
            head.info->setPpqPosition (start * 2.0 / 48000.0);
            juce::AudioBuffer<float> block (2, hostBlock);
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, input, c, start, hostBlock);
            p.processBlock (block, midi);
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, start, block, c, 0, hostBlock);
        }
        return out;
    };

    const auto reference = render (256, 256);
    const auto longBlocks = render (256, 2048);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < reference.getNumSamples(); ++i)
            ASSERT_NEAR (longBlocks.getSample (c, i), reference.getSample (c, i), 1e-6f) << c << " " << i;
}

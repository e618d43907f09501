// Blocks longer than the host prepared the plug-in for. VST3 forbids them, but
// hosts send them; the bundle must process the whole block, as if the host had
// sent it in blocks of the prepared size, without writing out of bounds.

#include "DirectVst3Plugin.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
    using Brevant::Host::HostedPlugin;
    using Brevant::Host::TransportPlayHead;

    constexpr int preparedBlockSize = 512;
    constexpr double tempo = 120.0;

    // Sixteenth-note steps, some of them off, panned from side to side, with a
    // held gate: every piece of a long block changes the output somewhere.
    const std::pair<const char*, const char*> pattern[] {
        { "AMP_ROWS01", "Off" }, { "AMP_ROWS04", "Off" }, { "AMP_ROWS05", "Off" }, { "AMP_ROWS010", "Off" },
        { "PAN_ROWS02", "-0.80" }, { "PAN_ROWS03", "0.60" }, { "SUSTAINS0", "0.50" }, { "SWING_AMOUNTS0", "0.40" },
    };

    std::unique_ptr<HostedPlugin> loadPattern()
    {
        auto plugin = MolvHostTests::loadPlugin();

        if (plugin == nullptr)
            return {};

        for (const auto& [id, text] : pattern)
            MolvHostTests::setParameterText (*plugin, id, text);

        MolvHostTests::applyParameterChanges();

        if (! plugin->prepareStereo (MolvHostTests::testSampleRate, preparedBlockSize))
            return {};

        return plugin;
    }

    // Renders a steady input in blocks of the given lengths, in turn, until
    // numSamples are done, with the host's play head moved on after each.
    juce::AudioBuffer<float> renderPattern (const std::vector<int>& blockLengths, int numSamples, bool playing)
    {
        auto plugin = loadPattern();

        if (plugin == nullptr)
            return {};

        auto& instance = plugin->getInstance();
        TransportPlayHead playHead (MolvHostTests::testSampleRate, tempo, 0.5, playing);
        instance.setPlayHead (&playHead);

        juce::AudioBuffer<float> output (2, numSamples);
        juce::MidiBuffer midi;

        for (int start = 0, block = 0; start < numSamples; ++block)
        {
            const auto length = juce::jmin (blockLengths[(size_t) block % blockLengths.size()], numSamples - start);
            juce::AudioBuffer<float> buffer (2, length);

            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, length);

            instance.processBlock (buffer, midi);
            playHead.advance (length);

            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, start, buffer, channel, 0, length);

            start += length;
        }

        instance.setPlayHead (nullptr);
        return output;
    }

    // The pieces of the prepared size that one long block makes.
    std::vector<int> piecesOf (int blockSize)
    {
        std::vector<int> pieces;

        for (int start = 0; start < blockSize; start += preparedBlockSize)
            pieces.push_back (juce::jmin (preparedBlockSize, blockSize - start));

        return pieces;
    }

    class LongBlockTest : public ::testing::TestWithParam<int> {};

    TEST_P (LongBlockTest, IsProcessedWholeAsPiecesOfThePreparedSize)
    {
        const auto blockSize = GetParam();
        constexpr int numSamples = 3 * 8192 + 700;

        for (const bool playing : { true, false })
        {
            SCOPED_TRACE (playing ? "playing" : "stopped");

            const auto expected = renderPattern (piecesOf (blockSize), numSamples, playing);
            const auto output = renderPattern ({ blockSize }, numSamples, playing);
            ASSERT_EQ (expected.getNumSamples(), numSamples);
            ASSERT_EQ (output.getNumSamples(), numSamples);
            ASSERT_TRUE (MolvHostTests::allFinite (output));

            // Output at the very end shows that the last piece ran too.
            if (playing)
            {
                EXPECT_GT (expected.getMagnitude (0, numSamples - 2000, 2000), 0.0f);
            }

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < numSamples; ++i)
                    ASSERT_EQ (output.getSample (channel, i), expected.getSample (channel, i))
                        << "channel " << channel << ", sample " << i;
        }
    }

    // The sizes, and one that ends with a shorter piece.
    INSTANTIATE_TEST_SUITE_P (BlockSizes, LongBlockTest, ::testing::Values (4096, 8192, 1500),
                              [] (const auto& testCase) { return "Block" + std::to_string (testCase.param); });

    // setupProcessing with a maximum block size below 1, as a host sends that
    // knows none, and then blocks of any length. The bundle keeps the size it
    // was prepared for before (the wrapper's 1024 samples when there was
    // none), as it already does when such a host activates it, and runs every
    // block in pieces of that size: exactly as an instance prepared with it.
    struct UnusableMaximum
    {
        const char* name;
        Steinberg::int32 previousMaximum;    // 0 for none
        Steinberg::int32 maximum;
        int keptMaximum;
    };

    void PrintTo (const UnusableMaximum& maximum, std::ostream* os)    { *os << maximum.name; }

    // The pattern typed into the edit controller, as a host's generic editor does.
    void setPattern (DirectVst3Plugin& plugin)
    {
        auto& controller = plugin.getController();

        for (const auto& [id, text] : pattern)
        {
            const auto paramId = (Steinberg::Vst::ParamID) HostedPlugin::hostedParameterId (id).getLargeIntValue();
            Steinberg::Vst::String128 typed {};
            juce::String (text).copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (typed), sizeof (typed));

            Steinberg::Vst::ParamValue value = -1.0;
            ASSERT_EQ (controller.getParamValueByString (paramId, typed, value), Steinberg::kResultTrue) << id;
            controller.setParamNormalized (paramId, value);
        }
    }

    // A playing transport at the start of a block.
    Steinberg::Vst::ProcessContext transportAt (Steinberg::int64 sample)
    {
        using Steinberg::Vst::ProcessContext;

        ProcessContext context {};
        context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid
                      | ProcessContext::kProjectTimeMusicValid | ProcessContext::kBarPositionValid;
        context.sampleRate = MolvHostTests::testSampleRate;
        context.projectTimeSamples = sample;
        context.tempo = tempo;
        context.projectTimeMusic = (double) sample / MolvHostTests::testSampleRate * (tempo / 60.0);
        context.barPositionMusic = std::floor (context.projectTimeMusic / 4.0) * 4.0;
        context.timeSigNumerator = 4;
        context.timeSigDenominator = 4;
        return context;
    }

    class UnusableMaximumTest : public ::testing::TestWithParam<UnusableMaximum> {};

    TEST_P (UnusableMaximumTest, KeepsThePreviousSizeAndProcessesWholeBlocks)
    {
        const auto maximum = GetParam();

        auto plugin = DirectVst3Plugin::load();
        auto reference = DirectVst3Plugin::load();
        ASSERT_NE (plugin, nullptr);
        ASSERT_NE (reference, nullptr);
        setPattern (*plugin);
        setPattern (*reference);

        // The reference goes through the same calls, told the kept size instead.
        if (maximum.previousMaximum > 0)
        {
            ASSERT_TRUE (plugin->prepare (MolvHostTests::testSampleRate, maximum.previousMaximum));
            ASSERT_TRUE (reference->prepare (MolvHostTests::testSampleRate, maximum.previousMaximum));
        }

        ASSERT_TRUE (plugin->prepare (MolvHostTests::testSampleRate, maximum.maximum));
        ASSERT_TRUE (reference->prepare (MolvHostTests::testSampleRate, maximum.keptMaximum));

        // Longer and shorter blocks than the kept size, and a single sample,
        // from the middle of a beat on.
        const int blockLengths[] { 4096, 700, 1, 3000, 8192, 8192 };
        Steinberg::int64 position = 12000;
        float lowest = 1.0f, highest = 0.0f;

        for (const auto length : blockLengths)
        {
            SCOPED_TRACE ("block of " + std::to_string (length) + " samples");
            juce::AudioBuffer<float> input (2, length), output (2, length), expected (2, length);

            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (input.getWritePointer (channel), 0.5f, length);

            auto context = transportAt (position);
            auto referenceContext = context;
            ASSERT_TRUE (plugin->process (input, output, nullptr, &context));
            ASSERT_TRUE (reference->process (input, expected, nullptr, &referenceContext));
            ASSERT_TRUE (MolvHostTests::allFinite (output));

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < length; ++i)
                    ASSERT_EQ (output.getSample (channel, i), expected.getSample (channel, i))
                        << "channel " << channel << ", sample " << i;

            const auto range = juce::FloatVectorOperations::findMinAndMax (output.getReadPointer (0), length);
            lowest = juce::jmin (lowest, range.getStart());
            highest = juce::jmax (highest, range.getEnd());
            position += length;
        }

        // The gate opened and closed on the way.
        EXPECT_LT (lowest, 0.01f);
        EXPECT_GT (highest, 0.2f);
    }

    INSTANTIATE_TEST_SUITE_P (Maximums, UnusableMaximumTest,
                              ::testing::Values (UnusableMaximum { "ZeroFirst", 0, 0, 1024 },
                                                 UnusableMaximum { "ZeroAfter256", 256, 0, 256 },
                                                 UnusableMaximum { "MinusOneAfter256", 256, -1, 256 },
                                                 UnusableMaximum { "LowestAfter512", 512, std::numeric_limits<Steinberg::int32>::min(), 512 }),
                              [] (const auto& testCase) { return std::string (testCase.param.name); });
}

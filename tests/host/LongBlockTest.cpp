// Blocks longer than the host prepared the plug-in for. VST3 forbids them, but
// hosts send them; the bundle must process the whole block, as if the host had
// sent it in blocks of the prepared size, without writing out of bounds.

#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    using Brevant::Host::HostedPlugin;
    using Brevant::Host::TransportPlayHead;

    constexpr int preparedBlockSize = 512;
    constexpr double tempo = 120.0;

    // Sixteenth-note steps, some of them off, panned from side to side, with a
    // held gate: every piece of a long block changes the output somewhere.
    std::unique_ptr<HostedPlugin> loadPattern()
    {
        auto plugin = MolvHostTests::loadPlugin();

        if (plugin == nullptr)
            return {};

        for (const auto* step : { "AMP_ROWS01", "AMP_ROWS04", "AMP_ROWS05", "AMP_ROWS010" })
            MolvHostTests::setParameterText (*plugin, step, "Off");

        MolvHostTests::setParameterText (*plugin, "PAN_ROWS02", "-0.80");
        MolvHostTests::setParameterText (*plugin, "PAN_ROWS03", "0.60");
        MolvHostTests::setParameterText (*plugin, "SUSTAINS0", "0.50");
        MolvHostTests::setParameterText (*plugin, "SWING_AMOUNTS0", "0.40");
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
}

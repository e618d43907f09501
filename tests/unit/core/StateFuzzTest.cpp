/*
 * Feeds 3000 damaged or random state blocks to one long-lived processor and compares its saved
 * state before and after each. A separate decode with JUCE's own reader predicts whether a block
 * should be applied. Refused blocks must leave the state identical, while applied ones must leave
 * finite parameter values. The processor is never reset, so accepted blocks build on each other.
 */
#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
    juce::MemoryBlock stateOf (TemplateProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    // Gives the expected outcome without asking the processor: the block must decode to XML whose
    // root is "valuetree".
    bool wellFormedStateBlock (const juce::MemoryBlock& block)
    {
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
        return xml != nullptr && xml->hasTagName ("valuetree");
    }

    // Returns a changed copy and leaves the source intact. The source must be longer than 9 bytes,
    // since the text cases subtract 9 from its size.
    juce::MemoryBlock mutate (const juce::MemoryBlock& source, std::mt19937& rng)
    {
        juce::MemoryBlock block (source);
        auto* bytes = static_cast<juce::uint8*> (block.getData());
        // Gives an index from 0 to n - 1. n must be at least 1, because 0 - 1 would wrap to the
        // largest size_t.
        auto pick = [&rng] (size_t n) { return std::uniform_int_distribution<size_t> (0, n - 1) (rng); };

        switch (pick (6))
        {
            case 0:  // flip some bytes anywhere, header included
                for (int i = 0, n = 1 + (int) pick (8); i < n; ++i)
                    bytes[pick (block.getSize())] ^= (juce::uint8) (1u << pick (8));
                break;
            case 1:  // truncate
                // The new size lies between 0 and one less than the old, so the block always gets
                // shorter.
                block.setSize (pick (block.getSize()));
                break;
            case 2:  // rewrite the length field
            {
                // Covers tiny lengths, both sides of the signed 32-bit limit, the unsigned
                // maximum, and a random length that may fall short of the block or exceed it.
                const juce::uint32 lengths[] { 0u, 1u, 8u, 0x7fffffffu, 0x80000000u, 0xffffffffu,
                                               (juce::uint32) pick (block.getSize() * 2) };
                juce::ByteOrder::littleEndianInt (bytes);
                const auto length = lengths[pick (std::size (lengths))];
                // The length follows the four-byte magic number, so it occupies bytes 4 to 7.
                std::memcpy (bytes + 4, &length, 4);
                break;
            }
            case 3:  // overwrite a run of the text with random bytes
            {
                // Starts after the 8-byte header and before the last byte: in a block of 100
                // bytes, from 8 to 98.
                const auto start = 8 + pick (block.getSize() - 9);
                for (size_t i = start, end = juce::jmin (block.getSize(), start + 1 + pick (64)); i < end; ++i)
                    bytes[i] = (juce::uint8) pick (256);
                break;
            }
            case 4:  // drop a slice of the text
            {
                const auto start = 8 + pick (block.getSize() - 9);
                // Limits the slice to what remains after start, so the removal ends within the
                // block.
                const auto length = juce::jmin (block.getSize() - start, 1 + pick (200));
                block.removeSection (start, length);
                break;
            }
            default:  // change digits only: often still a well-formed state
                for (int i = 0, n = 1 + (int) pick (20); i < n; ++i)
                {
                    auto& b = bytes[8 + pick (block.getSize() - 9)];
                    // A pick that lands on anything but a digit changes nothing, so fewer than n
                    // digits may change.
                    if (b >= '0' && b <= '9')
                        b = (juce::uint8) ('0' + pick (10));
                }
                break;
        }

        return block;
    }
}

// Random and mutated state blocks: nothing crashes, nothing is read out of
// bounds (the sanitizer build runs this too), and the state changes only for
// a well-formed "valuetree" block.
TEST (StateFuzz, OnlyWellFormedBlocksChangeTheState)
{
    // The fixed seed repeats the same sequence, so a reported iteration number can be reached
    // again.
    std::mt19937 rng (20261226);
    TemplateProcessor processor;

    // Taken before any block is applied, so the mutations always start from the default state and
    // not from what earlier blocks left behind.
    const auto valid = stateOf (processor);
    int accepted = 0;

    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        juce::MemoryBlock block;

        // Every fourth iteration uses random bytes, 750 in all; the other 2250 mutate the valid
        // block.
        if (iteration % 4 == 0)
        {
            // Plain random bytes, sometimes behind a valid magic number.
            block.setSize (std::uniform_int_distribution<size_t> (0, 300) (rng));
            for (size_t i = 0; i < block.getSize(); ++i)
                static_cast<juce::uint8*> (block.getData())[i] = (juce::uint8) (rng() & 0xff);

            // About half of the random blocks get the magic number, which takes them past the
            // first header check.
            if (block.getSize() >= 4 && (rng() & 1) != 0)
                std::memcpy (block.getData(), "VC2!", 4);
        }
        else
        {
            block = mutate (valid, rng);
        }

        // Taken anew each time, because an accepted block may have changed the state.
        const auto before = stateOf (processor);
        const auto shouldApply = wellFormedStateBlock (block);

        processor.setStateInformation (block.getData(), (int) block.getSize());

        if (shouldApply)
        {
            ++accepted;
            for (auto* parameter : processor.getParameters())
                ASSERT_TRUE (std::isfinite (parameter->getValue())) << "iteration " << iteration;
        }
        else
        {
            // Compares the whole saved state, so a partly applied block would be noticed too.
            ASSERT_EQ (stateOf (processor), before) << "iteration " << iteration;
        }
    }

    // The mutations must exercise both outcomes.
    EXPECT_GT (accepted, 50);
    // An upper bound as well as a lower one: if nearly every block were accepted, the branch for
    // refused blocks would hardly be tested.
    EXPECT_LT (accepted, 2500);
}

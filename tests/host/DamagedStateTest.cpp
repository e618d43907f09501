// Host state blocks that a damaged project file or a careless host hands back:
// a broken private-data trailer and duplicated parameter elements. Nothing may
// be read outside the block (the sanitizer build runs these too), and the
// plug-in ends either with the saved settings or with its own.

#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
    using Brevant::Host::HostedPlugin;

    constexpr int numPluginParameters = 639;
    const juce::String privateDataIdentifier ("JUCEPrivateData");

    // Every parameter moved to a value of its own, away from its default.
    void setDistinctValues (HostedPlugin& plugin)
    {
        auto& parameters = plugin.getInstance().getParameters();

        for (int i = 0; i < numPluginParameters; ++i)
            HostedPlugin::setNormalisedValue (*parameters[i], (float) ((i * 37 + 11) % 97) / 96.0f);

        MolvHostTests::applyParameterChanges();
    }

    juce::MemoryBlock hostStateOf (HostedPlugin& plugin)
    {
        juce::MemoryBlock state;
        plugin.getInstance().getStateInformation (state);
        return state;
    }

    void restore (HostedPlugin& plugin, const juce::MemoryBlock& hostState)
    {
        plugin.getInstance().setStateInformation (hostState.getData(), (int) hostState.getSize());
    }

    bool sameValues (const std::vector<float>& a, const std::vector<float>& b)
    {
        for (int i = 0; i < numPluginParameters; ++i)
            if (std::abs (a[(size_t) i] - b[(size_t) i]) > 1.0e-6f)
                return false;

        return true;
    }

    juce::uint64 readUInt64 (const juce::MemoryBlock& block, size_t offset)
    {
        juce::uint64 value = 0;
        std::memcpy (&value, static_cast<const char*> (block.getData()) + offset, sizeof (value));
        return juce::ByteOrder::swapIfBigEndian (value);
    }

    // One damage to the last 31 bytes of a component state: the private-data
    // size field (8 bytes), the identifier after it (15) and the end of the
    // private data before it (8).
    struct TrailerDamage
    {
        std::string name;
        size_t offsetFromEnd;        // of the first byte changed
        juce::uint8 flipMask = 0;    // a bit flip in one byte, or
        bool overwriteSize = false;  // the whole size field rewritten
        juce::uint64 newSize = 0;
    };

    std::vector<TrailerDamage> trailerDamages (juce::uint64 blockSize)
    {
        constexpr size_t sizeFieldFromEnd = 23;
        std::vector<TrailerDamage> damages;

        for (size_t byte = 0; byte < 8; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                damages.push_back ({ "size bit " + std::to_string (byte * 8 + (size_t) bit), sizeFieldFromEnd - byte,
                                     (juce::uint8) (1u << bit) });

        for (size_t byte = 0; byte < 15; ++byte)
            for (const int bit : { 0, 7 })
                damages.push_back ({ "identifier byte " + std::to_string (byte) + " bit " + std::to_string (bit),
                                     15 - byte, (juce::uint8) (1u << bit) });

        for (size_t byte = 0; byte < 8; ++byte)
            for (const int bit : { 0, 7 })
                damages.push_back ({ "private data byte -" + std::to_string (8 - byte) + " bit " + std::to_string (bit),
                                     31 - byte, (juce::uint8) (1u << bit) });

        const std::pair<const char*, juce::uint64> sizes[] {
            { "0", 0 },
            { "largest that fits", blockSize - 31 },
            { "one past the largest that fits", blockSize - 30 },
            { "block size less the identifier", blockSize - 23 },
            { "block size", blockSize },
            { "2^31 - 1", 0x7fffffffull },
            { "2^32", 0x100000000ull },
            { "2^63", 0x8000000000000000ull },
            { "2^64 - 1", ~0ull },
            { "2^64 - 8", ~0ull - 7 },
        };

        for (const auto& [name, size] : sizes)
            damages.push_back ({ std::string ("size set to ") + name, sizeFieldFromEnd, 0, true, size });

        return damages;
    }

    class DamagedState : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            source = MolvHostTests::loadPlugin();
            target = MolvHostTests::loadPlugin();
            ASSERT_NE (source, nullptr);
            ASSERT_NE (target, nullptr);

            targetOwnState = hostStateOf (*target);
            setDistinctValues (*source);
            sourceState = hostStateOf (*source);

            // The values as a host reads them back from the plug-in after each restore.
            restore (*target, sourceState);
            sourceValues = MolvHostTests::hostedValues (*target);
            restore (*target, targetOwnState);
            targetOwnValues = MolvHostTests::hostedValues (*target);
            ASSERT_FALSE (sameValues (sourceValues, targetOwnValues));
        }

        // Restores the target's own state, then the given one; says which of
        // the two the target then holds.
        enum class Outcome { restored, unchanged, corrupted };

        Outcome restoreIntoTarget (const juce::MemoryBlock& hostState)
        {
            restore (*target, targetOwnState);
            restore (*target, hostState);

            const auto values = MolvHostTests::hostedValues (*target);

            for (const auto value : values)
                if (! std::isfinite (value) || value < 0.0f || value > 1.0f)
                    return Outcome::corrupted;

            if (sameValues (values, sourceValues))
                return Outcome::restored;

            return sameValues (values, targetOwnValues) ? Outcome::unchanged : Outcome::corrupted;
        }

        std::unique_ptr<HostedPlugin> source, target;
        juce::MemoryBlock targetOwnState, sourceState;
        std::vector<float> targetOwnValues, sourceValues;
    };

    // JUCE's trailer follows the plug-in's block: 8 zero bytes, the private
    // data, its size (8 bytes) and the identifier. Damage to a size field that
    // no longer fits inside the block, or to the identifier, leaves a block
    // without a trailer, whose settings are restored; a size that still fits
    // but is larger than the real one cuts the plug-in's block short, which
    // then changes nothing. A block is never read past either end.
    TEST_F (DamagedState, ATrailerWithDamagedSizesIsReadOnlyWhereItFits)
    {
        const auto component = MolvHostTests::componentStateOf (sourceState);
        const auto size = (juce::uint64) component.getSize();
        ASSERT_GT (size, 31u);

        const auto* bytes = static_cast<const char*> (component.getData());
        ASSERT_EQ (juce::String (juce::CharPointer_UTF8 (bytes + size - 15), juce::CharPointer_UTF8 (bytes + size)),
                   privateDataIdentifier);

        const auto privateSize = readUInt64 (component, (size_t) size - 23);
        const auto pluginState = MolvHostTests::pluginStateOf (component);
        ASSERT_NE (pluginState, nullptr);
        ASSERT_LE (privateSize, size - 31);
        ASSERT_EQ (readUInt64 (component, (size_t) (size - 31 - privateSize)), 0u);

        // The undamaged block restores everything.
        ASSERT_EQ (restoreIntoTarget (sourceState), Outcome::restored);

        for (const auto& damage : trailerDamages (size))
        {
            SCOPED_TRACE (damage.name);

            auto damaged = component;
            auto* data = static_cast<juce::uint8*> (damaged.getData());
            const auto first = (size_t) size - damage.offsetFromEnd;

            if (damage.overwriteSize)
            {
                const auto value = juce::ByteOrder::swapIfBigEndian (damage.newSize);
                std::memcpy (data + first, &value, sizeof (value));
            }
            else
            {
                data[first] ^= damage.flipMask;
            }

            const auto damagedSize = readUInt64 (damaged, (size_t) size - 23);
            const auto sizeStillFits = damagedSize <= size - 31;
            const auto blockStaysWhole = damagedSize <= privateSize || ! sizeStillFits;

            const auto outcome = restoreIntoTarget (MolvHostTests::withComponentState (sourceState, damaged));
            ASSERT_NE (outcome, Outcome::corrupted);

            if (blockStaysWhole)
            {
                EXPECT_EQ (outcome, Outcome::restored);
            }
        }
    }

    // A state with two PARAM elements for one ID, one of them not a number:
    // the framework would apply the later one. The valid one wins in either
    // order, and the state saved next has one element per ID.
    TEST_F (DamagedState, DuplicatedParameterElementsEndWithTheValidValue)
    {
        const auto component = MolvHostTests::componentStateOf (sourceState);
        const auto saved = MolvHostTests::pluginStateOf (component);
        ASSERT_NE (saved, nullptr);

        // Continuous, skewed, switch, choice and integer parameters.
        const char* ids[] { "MASTER_MIX", "PAN_ROWS731", "ATTACKS3", "AMP_ROWS05", "LENGTHS2", "SEQUENCE" };
        const char* notNumbers[] { "nan", "inf", "-inf", "-nan" };

        for (const bool validFirst : { true, false })
        {
            SCOPED_TRACE (validFirst ? "valid element first" : "valid element last");

            auto xml = std::make_unique<juce::XmlElement> (*saved);
            int n = 0;

            for (const auto* id : ids)
            {
                int index = 0;

                for (auto* child : xml->getChildIterator())
                {
                    if (child->getStringAttribute ("id") == id)
                        break;

                    ++index;
                }

                ASSERT_LT (index, xml->getNumChildElements()) << id;

                auto* duplicate = new juce::XmlElement ("PARAM");
                duplicate->setAttribute ("id", id);
                duplicate->setAttribute ("value", notNumbers[n++ % 4]);
                xml->insertChildElement (duplicate, index + (validFirst ? 1 : 0));
            }

            juce::MemoryBlock pluginBlock;
            juce::AudioProcessor::copyXmlToBinary (*xml, pluginBlock);
            ASSERT_EQ (restoreIntoTarget (MolvHostTests::withComponentState (sourceState, pluginBlock)), Outcome::restored);

            const auto resaved = MolvHostTests::pluginStateOf (MolvHostTests::componentStateOf (hostStateOf (*target)));
            ASSERT_NE (resaved, nullptr);

            for (const auto* id : ids)
            {
                int elements = 0;

                for (auto* child : resaved->getChildIterator())
                    if (child->getStringAttribute ("id") == id)
                    {
                        ++elements;
                        EXPECT_TRUE (std::isfinite (child->getDoubleAttribute ("value"))) << id;
                        EXPECT_EQ (child->getStringAttribute ("value"),
                                   saved->getChildByAttribute ("id", id)->getStringAttribute ("value")) << id;
                    }

                EXPECT_EQ (elements, 1) << id;
            }
        }
    }
}

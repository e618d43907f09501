// What a host sees of the bundle before any audio runs: its description, its
// parameter list and the bus layouts it takes.

#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    using Brevant::Host::HostedPlugin;

    // One row of the expected parameter list. Rows are matched to the plug-in's parameters by
    // index, so their order counts as much as their contents.
    struct ExpectedParameter
    {
        enum class Kind { choice, linear, skewed, integer };

        juce::String id;
        juce::String name;
        Kind kind;
        float minimum;
        float maximum;
        float defaultValue;       // the plain value; a choice's index
        juce::StringArray choices;

        // Maps the plain default to the 0 to 1 value a host reads, using the inverse of each
        // kind's mapping from normalised to plain.
        float normalisedDefault() const
        {
            switch (kind)
            {
                // Entries are spread evenly with the last one at 1, so index 3 of the four sync
                // entries gives 3 / 3 = 1. A list needs at least two entries, or this divides by
                // zero.
                case Kind::choice:  return defaultValue / (float) (choices.size() - 1);
                // The square root undoes a skew of 0.5, which squares the normalised value: 0.0025
                // in a range of 0 to 1 gives 0.05.
                case Kind::skewed:  return std::sqrt ((defaultValue - minimum) / (maximum - minimum));
                // Both kinds leave the switch for the plain proportion below it.
                case Kind::linear:
                case Kind::integer: break;
            }

            // A pan of 0 between -1 and 1 gives (0 + 1) / 2 = 0.5.
            return (defaultValue - minimum) / (maximum - minimum);
        }
    };

    using Kind = ExpectedParameter::Kind;

    // The plug-in's parameter layout, written out from its rules: five globals,
    // then one block per sequence S0..S7, with the two global levels inside S0's.
    std::vector<ExpectedParameter> expectedLayout()
    {
        const juce::StringArray onOff { "Off", "On" };
        std::vector<ExpectedParameter> layout;

        // The range comes from the list itself: nine entries give a maximum of 8. The index is
        // stored as the plain default.
        const auto choice = [&] (juce::String id, juce::String name, juce::StringArray choices, int index)
        {
            layout.push_back ({ id, name, Kind::choice, 0.0f, (float) (choices.size() - 1), (float) index, choices });
        };
        const auto linear = [&] (juce::String id, juce::String name, float low, float high, float value)
        {
            layout.push_back ({ id, name, Kind::linear, low, high, value, {} });
        };
        // The range is fixed at 0 to 1, so only the default differs between these parameters.
        const auto skewed = [&] (juce::String id, juce::String name, float value)
        {
            layout.push_back ({ id, name, Kind::skewed, 0.0f, 1.0f, value, {} });
        };

        choice ("BYPASS", "Bypass", onOff, 0);
        choice ("SOFTCLIP", "Soft Clipping", onOff, 0);
        linear ("MASTER_MIX", "Master Mix", 0.0f, 1.0f, 1.0f);
        linear ("PREAMP", "Pre-Amp", 0.0f, 1.0f, 0.0f);
        layout.push_back ({ "SEQUENCE", "Sequence", Kind::integer, 0.0f, 7.0f, 0.0f, {} });

        // Each pass adds 32 pans, 32 steps and 15 settings, 79 in all. Eight passes make 632, and
        // the five globals and two levels bring the layout to 639.
        for (int s = 0; s < 8; ++s)
        {
            const auto t = "S" + juce::String (s);

            // Sequence and step run together in the ID: "PAN_ROWS012" is step 12 of sequence 0.
            // The sequence is a single digit, so the IDs stay distinct.
            for (int n = 0; n < 32; ++n)
                linear ("PAN_ROW" + t + juce::String (n), t + " Pan PAN_ROW" + juce::String (n), -1.0f, 1.0f, 0.0f);

            for (int n = 0; n < 32; ++n)
                choice ("AMP_ROW" + t + juce::String (n), t + " Step " + juce::String (n), onOff, 1);

            choice ("REVERSE_MODE" + t, t + " Reverse Mode", onOff, 0);
            choice ("LOOP_MODE" + t, t + " Loop Mode", onOff, 0);
            // The space at the end belongs to the expected name, which is compared exactly.
            linear ("RATE" + t, t + " Rate ", 0.0f, 1.0f, 0.75f);
            skewed ("ATTACK" + t, t + " Attack", 0.0025f);
            skewed ("DECAY" + t, t + " Decay", 0.05f);
            linear ("SUSTAIN" + t, t + " Sustain", 0.0f, 1.0f, 0.0f);
            skewed ("RELEASE" + t, t + " Release", 0.05f);
            // Index 8 is the last of the nine entries, "32", so the normalised default is 1.
            choice ("LENGTH" + t, t + " Length", { "1", "2", "4", "6", "8", "12", "16", "24", "32" }, 8);
            linear ("FILTER_CUTOFF" + t, t + " Filter Cutoff", 0.0f, 1.0f, 1.0f);
            linear ("PANAMOUNT" + t, t + " Pan Amount", 0.0f, 1.0f, 1.0f);

            // These two carry no sequence suffix but take indices 79 and 80. They push everything
            // after them back by two, so S1 starts at index 86 instead of 84.
            if (s == 0)
            {
                linear ("INPUT", "Input Level", 0.0f, 1.0f, 0.75f);
                linear ("OUTPUT", "Output Level", 0.0f, 1.0f, 0.75f);
            }

            linear ("MIX" + t, t + " Mix", 0.0f, 1.0f, 1.0f);
            choice ("SYNC" + t, t + " Tempo Sync", { "Free", "Dotted", "Trips", "Straight" }, 3);
            choice ("FILTER_MODE" + t, t + " Filter Mode", { "Lowpass", "Highpass" }, 0);
            choice ("SWING_MODE" + t, t + " Swing Mode", onOff, 1);
            linear ("SWING_AMOUNT" + t, t + " Swing Amount", 0.0f, 1.0f, 0.0f);
        }

        return layout;
    }

    // One loaded, never prepared instance for the tests that only look: loading
    // the bundle is the slow part, and none of these tests changes anything.
    class PluginInterfaceTest : public ::testing::Test
    {
    protected:
        // The raw pointer takes over ownership from the smart pointer and is deleted once, after
        // the suite's last test. A failed load leaves it null.
        static void SetUpTestSuite()    { plugin = MolvHostTests::loadPlugin().release(); }
        static void TearDownTestSuite() { delete plugin; plugin = nullptr; }

        void SetUp() override
        {
            // Skipping here keeps the test bodies from running, so they can use the pointer
            // without checking it.
            if (plugin == nullptr)
                GTEST_SKIP() << "the bundle did not load";
        }

        static HostedPlugin* plugin;
    };

    HostedPlugin* PluginInterfaceTest::plugin = nullptr;

    // The description and the live instance are asked separately, and both must give the same name
    // and channel counts.
    TEST_F (PluginInterfaceTest, DescribesItselfAsAStereoEffectWithoutMidi)
    {
        const auto& description = plugin->getDescription();

        EXPECT_EQ (description.pluginFormatName, "VST3");
        EXPECT_EQ (description.name, "Molv");
        EXPECT_EQ (description.manufacturerName, "Quorbel");
        EXPECT_EQ (description.version, "1.0.6");
        // Only part of the category is checked, so it may list others beside it.
        EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
        EXPECT_FALSE (description.isInstrument);
        EXPECT_EQ (description.numInputChannels, 2);
        EXPECT_EQ (description.numOutputChannels, 2);

        auto& instance = plugin->getInstance();
        EXPECT_EQ (instance.getName(), "Molv");
        EXPECT_FALSE (instance.acceptsMidi());
        EXPECT_FALSE (instance.producesMidi());
        EXPECT_EQ (instance.getTotalNumInputChannels(), 2);
        EXPECT_EQ (instance.getTotalNumOutputChannels(), 2);
    }

    TEST_F (PluginInterfaceTest, ListsTheLayoutsParametersThenTheWrappersBypass)
    {
        const auto layout = expectedLayout();
        // Both size checks must stop the test on a mismatch, because the loop indexes the layout
        // and the parameters up to 638. The extra parameter among the 640 is checked after the
        // loop.
        ASSERT_EQ (layout.size(), 639u);

        auto& instance = plugin->getInstance();
        const auto& parameters = instance.getParameters();
        ASSERT_EQ (parameters.size(), 640);

        for (int i = 0; i < 639; ++i)
        {
            const auto& expected = layout[(size_t) i];
            auto* parameter = instance.getHostedParameter (i);
            ASSERT_NE (parameter, nullptr);
            SCOPED_TRACE ("index " + juce::String (i).toStdString() + ", " + expected.id.toStdString());

            // The host sees an ID derived from the layout's string. The lookup on the next line
            // starts from the layout's string and must arrive at the same object.
            EXPECT_EQ (parameter->getParameterID(), HostedPlugin::hostedParameterId (expected.id));
            EXPECT_EQ (plugin->findParameter (expected.id), parameter);
            EXPECT_EQ (parameter->getName (1024), expected.name);
            EXPECT_TRUE (parameter->isAutomatable());
            // The tolerance allows for float rounding in the divisions and the square root.
            EXPECT_NEAR (parameter->getDefaultValue(), expected.normalisedDefault(), 1.0e-6f);

            // Asks for the text of a given value without setting it, which keeps the shared
            // instance unchanged for the other tests. The length limit is far above any text
            // expected here.
            const auto textAt = [&] (float normalised) { return parameter->getText (normalised, 1024); };

            switch (expected.kind)
            {
                case Kind::choice:
                    EXPECT_EQ (parameter->getNumSteps(), expected.choices.size());

                    // Each entry is read at its own normalised position: for the tempo sync, 1 / 3
                    // must read "Dotted" and 2 / 3 "Trips".
                    for (int k = 0; k < expected.choices.size(); ++k)
                        EXPECT_EQ (textAt ((float) k / (float) (expected.choices.size() - 1)), expected.choices[k]);

                    // The default must lead back to the entry at its index, which ties the
                    // normalised default to the displayed text.
                    EXPECT_EQ (textAt (parameter->getDefaultValue()), expected.choices[(int) expected.defaultValue]);
                    break;

                case Kind::linear:
                    // A grid of 0.01 shows two decimals.
                    EXPECT_EQ (textAt (0.0f), juce::String (expected.minimum, 2));
                    EXPECT_EQ (textAt (1.0f), juce::String (expected.maximum, 2));
                    // The default goes through both directions: a rate of 0.75 is normalised to
                    // 0.75 and must read "0.75", while a centred pan is normalised to 0.5 and must
                    // read "0.00".
                    EXPECT_EQ (textAt (parameter->getDefaultValue()), juce::String (expected.defaultValue, 2));
                    break;

                case Kind::skewed:
                    // No grid: seven decimals. Skew 0.5 puts a quarter of the range at the middle.
                    EXPECT_EQ (textAt (0.0f), "0.0000000");
                    EXPECT_EQ (textAt (0.5f), "0.2500000");
                    EXPECT_EQ (textAt (1.0f), "1.0000000");
                    // An attack of 0.0025 has the normalised default 0.05, whose square must read
                    // "0.0025000".
                    EXPECT_EQ (textAt (parameter->getDefaultValue()), juce::String (expected.defaultValue, 7));
                    break;

                case Kind::integer:
                    EXPECT_EQ (textAt (0.0f), "0");
                    // The upper end is the last sequence, S7, shown without decimals.
                    EXPECT_EQ (textAt (1.0f), "7");
                    EXPECT_EQ (textAt (parameter->getDefaultValue()), "0");
                    break;
            }
        }

        // JUCE's VST3 wrapper appends a bypass of its own because the processor
        // names none; it is not the plug-in's "BYPASS" (index 0).
        auto* wrapperBypass = instance.getHostedParameter (639);
        ASSERT_NE (wrapperBypass, nullptr);
        // The wrapper's ID is a number, compared here as its decimal text.
        EXPECT_EQ (wrapperBypass->getParameterID(), juce::String (HostedPlugin::wrapperBypassParamId));
        EXPECT_EQ (wrapperBypass->getName (1024), "Bypass");
        EXPECT_EQ (wrapperBypass->getDefaultValue(), 0.0f);
        EXPECT_EQ (wrapperBypass->getNumSteps(), 2);
        // Both parameters are named "Bypass", so the name cannot tell them apart. The lookup by
        // the layout's ID must find the plug-in's own.
        EXPECT_NE (wrapperBypass, plugin->findParameter ("BYPASS"));
        // An unknown ID must give null, not some other parameter.
        EXPECT_EQ (plugin->findParameter ("NO_SUCH_PARAMETER"), nullptr);
    }

    TEST_F (PluginInterfaceTest, TakesOnlyStereoInAndStereoOut)
    {
        // Builds a layout with exactly one input and one output bus, the shape used for each
        // question below and for the final comparison.
        const auto layout = [] (juce::AudioChannelSet in, juce::AudioChannelSet out)
        {
            juce::AudioProcessor::BusesLayout result;
            result.inputBuses.add (in);
            result.outputBuses.add (out);
            return result;
        };

        const auto stereo = juce::AudioChannelSet::stereo();
        const auto mono = juce::AudioChannelSet::mono();
        auto& instance = plugin->getInstance();

        EXPECT_TRUE (instance.checkBusesLayoutSupported (layout (stereo, stereo)));
        // The three refusals cover mono on both sides, on the output alone and on the input alone,
        // so a check that looked at one side only would fail.
        EXPECT_FALSE (instance.checkBusesLayoutSupported (layout (mono, mono)));
        EXPECT_FALSE (instance.checkBusesLayoutSupported (layout (stereo, mono)));
        EXPECT_FALSE (instance.checkBusesLayoutSupported (layout (mono, stereo)));

        // VST3 has no speaker arrangement for a disabled bus: the host deactivates
        // the bus with a call of its own, which a plug-in must accept, and asks
        // for the bus's last arrangement (stereo). JUCE's wrapper keeps the
        // processor's layout stereo in and out and feeds it silence instead.
        EXPECT_TRUE (instance.checkBusesLayoutSupported (layout (juce::AudioChannelSet::disabled(), stereo)));

        // The checks leave the instance as it was.
        EXPECT_EQ (instance.getBusesLayout(), layout (stereo, stereo));
    }
}

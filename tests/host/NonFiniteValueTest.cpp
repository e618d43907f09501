// Normalised values a host should never send (not a number, infinite, outside
// 0 to 1) on every parameter, through both ways a host sets one: the process
// call's parameter changes and the edit controller. No parameter may hold,
// save or hand on such a value.

#include "DirectVst3Plugin.h"
#include "HostParameterChanges.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    using Brevant::Host::HostedPlugin;

    constexpr int numPluginParameters = 639;
    constexpr int blockSize = 512;

    void setDistinctValues (HostedPlugin& plugin)
    {
        auto& parameters = plugin.getInstance().getParameters();

        for (int i = 0; i < numPluginParameters; ++i)
            HostedPlugin::setNormalisedValue (*parameters[i], (float) ((i * 53 + 7) % 89) / 88.0f);

        MolvHostTests::applyParameterChanges();
    }

    juce::MemoryBlock hostStateOf (HostedPlugin& plugin)
    {
        juce::MemoryBlock state;
        plugin.getInstance().getStateInformation (state);
        return state;
    }

    // The values a fresh instance reports after restoring the state.
    std::vector<float> valuesAfterRestoring (const juce::MemoryBlock& state)
    {
        auto other = MolvHostTests::loadPlugin();

        if (other == nullptr)
            return {};

        other->getInstance().setStateInformation (state.getData(), (int) state.getSize());
        return MolvHostTests::hostedValues (*other);
    }

    struct HostValue
    {
        const char* name;
        float normalised;
        // The normalised value every parameter should end with, or NaN for
        // "the value it had".
        float expected;
    };

    void PrintTo (const HostValue& value, std::ostream* os)    { *os << value.name; }

    class NonFiniteValueTest : public ::testing::TestWithParam<HostValue> {};

    TEST_P (NonFiniteValueTest, EveryParameterKeepsAFiniteValueInRange)
    {
        const auto sent = GetParam();

        auto source = MolvHostTests::loadPreparedPlugin (blockSize);
        ASSERT_NE (source, nullptr);
        setDistinctValues (*source);

        const auto before = valuesAfterRestoring (hostStateOf (*source));
        ASSERT_EQ ((int) before.size(), numPluginParameters + 1);

        auto& parameters = source->getInstance().getParameters();

        for (auto* parameter : parameters)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (sent.normalised);
            parameter->endChangeGesture();
        }

        // First the process call's parameter changes, then the controller.
        const auto output = MolvHostTests::renderConstant (*source, nullptr, blockSize, 4 * blockSize, 0.5f);
        EXPECT_TRUE (MolvHostTests::allFinite (output));
        MolvHostTests::applyParameterChanges();

        // What the plug-in saves holds a finite value in range for every parameter.
        const auto state = hostStateOf (*source);
        const auto saved = MolvHostTests::pluginStateOf (MolvHostTests::componentStateOf (state));
        ASSERT_NE (saved, nullptr);

        int savedParameters = 0;

        for (auto* child : saved->getChildWithTagNameIterator ("PARAM"))
        {
            ++savedParameters;
            const auto value = child->getDoubleAttribute ("value");
            EXPECT_TRUE (std::isfinite (value)) << child->getStringAttribute ("id") << " = " << child->getStringAttribute ("value");
        }

        EXPECT_EQ (savedParameters, numPluginParameters);

        // A second instance restoring it reports the same to its host.
        const auto after = valuesAfterRestoring (state);
        ASSERT_EQ (after.size(), before.size());

        for (size_t i = 0; i < after.size(); ++i)
        {
            SCOPED_TRACE ("index " + std::to_string (i) + ", " + parameters[(int) i]->getName (64).toStdString());
            ASSERT_TRUE (std::isfinite (after[i]));
            EXPECT_GE (after[i], 0.0f);
            EXPECT_LE (after[i], 1.0f);

            // Every parameter, continuous or not, keeps the value it had.
            EXPECT_NEAR (after[i], std::isnan (sent.expected) ? before[i] : sent.expected, 1.0e-6f);
        }
    }

    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    INSTANTIATE_TEST_SUITE_P (HostValues, NonFiniteValueTest,
                              ::testing::Values (HostValue { "NaN", nan, nan },
                                                 HostValue { "PlusInfinity", infinity, 1.0f },
                                                 HostValue { "MinusInfinity", -infinity, 0.0f },
                                                 HostValue { "MinusOne", -1.0f, 0.0f },
                                                 HostValue { "Two", 2.0f, 1.0f }),
                              [] (const auto& testCase) { return std::string (testCase.param.name); });

    // The same values sent through the VST3 interfaces themselves, where JUCE's
    // hosting cannot tidy them: the edit controller keeps its own copy of every
    // value the host sets, and that copy is what the host reads back.
    using Steinberg::Vst::ParamID;
    using Steinberg::Vst::ParamValue;

    constexpr auto wrapperBypass = (ParamID) HostedPlugin::wrapperBypassParamId;

    struct SentValue
    {
        const char* name;
        ParamValue normalised;
        // The value the controller should report then, or NaN for "the value it had".
        ParamValue expected;
    };

    void PrintTo (const SentValue& value, std::ostream* os)    { *os << value.name; }

    ParamValue distinctValue (size_t index)
    {
        return (ParamValue) ((index * 53 + 7) % 89) / 88.0;
    }

    // The bundle loaded through its own interfaces, with the IDs of all the
    // parameters it lists.
    template <typename Case>
    class DirectBundleTest : public ::testing::TestWithParam<Case>
    {
    protected:
        void SetUp() override
        {
            plugin = DirectVst3Plugin::load();
            ASSERT_NE (plugin, nullptr);
            ids = plugin->getParameterIds();
            ASSERT_EQ ((int) ids.size(), numPluginParameters + 1);
        }

        std::unique_ptr<DirectVst3Plugin> plugin;
        std::vector<ParamID> ids;
    };

    class ControllerValueTest : public DirectBundleTest<SentValue> {};

    TEST_P (ControllerValueTest, ReportsTheValueItHadOrTheClampedOne)
    {
        const auto sent = GetParam();

        auto& controller = plugin->getController();

        for (size_t i = 0; i < ids.size(); ++i)
        {
            SCOPED_TRACE ("parameter " + std::to_string (ids[i]));
            controller.setParamNormalized (ids[i], distinctValue (i));
            const auto before = controller.getParamNormalized (ids[i]);
            ASSERT_EQ (before, distinctValue (i));

            controller.setParamNormalized (ids[i], sent.normalised);
            const auto reported = controller.getParamNormalized (ids[i]);

            ASSERT_TRUE (std::isfinite (reported));
            EXPECT_EQ (reported, std::isnan (sent.expected) ? before : sent.expected);
        }
    }

    constexpr auto nanDouble = std::numeric_limits<double>::quiet_NaN();
    constexpr auto infinityDouble = std::numeric_limits<double>::infinity();

    INSTANTIATE_TEST_SUITE_P (SentValues, ControllerValueTest,
                              ::testing::Values (SentValue { "NaN", nanDouble, nanDouble },
                                                 SentValue { "NegativeNaN", -nanDouble, nanDouble },
                                                 SentValue { "SignallingNaN", std::numeric_limits<double>::signaling_NaN(), nanDouble },
                                                 SentValue { "PlusInfinity", infinityDouble, 1.0 },
                                                 SentValue { "MinusInfinity", -infinityDouble, 0.0 },
                                                 SentValue { "MinusOne", -1.0, 0.0 },
                                                 SentValue { "Two", 2.0, 1.0 }),
                              [] (const auto& testCase) { return std::string (testCase.param.name); });

    // A NaN sent for every parameter changes nothing, whichever way it comes.
    // Were it to reach the parameters, the wrapper's own bypass, a plain
    // on/off parameter, would hold it and read it as off, and a choice would
    // take its first entry. So a bypassed plug-in stays bypassed, and a
    // project saved then holds every setting as it was.
    enum class Way { editController, processCall };

    void PrintTo (Way way, std::ostream* os)    { *os << (way == Way::processCall ? "process call" : "edit controller"); }

    class HostNaNTest : public DirectBundleTest<Way> {};

    TEST_P (HostNaNTest, ChangesNoSetting)
    {
        auto& controller = plugin->getController();

        for (size_t i = 0; i < ids.size(); ++i)
            controller.setParamNormalized (ids[i], ids[i] == wrapperBypass ? 1.0 : distinctValue (i));

        const auto settings = plugin->getComponentState();
        ASSERT_TRUE (plugin->prepare (MolvHostTests::testSampleRate, blockSize));

        juce::AudioBuffer<float> input (2, blockSize), output (2, blockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                input.setSample (channel, i, 0.5f * std::sin (0.01f * (float) (i + channel * 100)));

        const auto comesOutAsItWentIn = [&]
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    if (output.getSample (channel, i) != input.getSample (channel, i))
                        return false;

            return true;
        };

        ASSERT_TRUE (plugin->process (input, output, nullptr, nullptr));
        ASSERT_TRUE (comesOutAsItWentIn()) << "bypassed";

        HostParameterChanges changes;

        for (const auto id : ids)
        {
            if (GetParam() == Way::processCall)
                changes.addPoint (id, 0, nanDouble);
            else
                controller.setParamNormalized (id, nanDouble);
        }

        ASSERT_TRUE (plugin->process (input, output, &changes, nullptr));
        EXPECT_TRUE (comesOutAsItWentIn()) << "no longer bypassed";

        auto restored = DirectVst3Plugin::load();
        auto reference = DirectVst3Plugin::load();
        ASSERT_NE (restored, nullptr);
        ASSERT_NE (reference, nullptr);
        ASSERT_TRUE (restored->setComponentState (plugin->getComponentState()));
        ASSERT_TRUE (reference->setComponentState (settings));

        std::vector<ParamID> changed;

        for (const auto id : ids)
        {
            const auto value = restored->getController().getParamNormalized (id);
            ASSERT_TRUE (std::isfinite (value)) << id;

            if (value != reference->getController().getParamNormalized (id))
                changed.push_back (id);
        }

        EXPECT_TRUE (changed.empty()) << changed.size() << " settings changed, the first " << changed.front()
                                      << (changed.front() == wrapperBypass ? " (bypass)" : "");
    }

    INSTANTIATE_TEST_SUITE_P (Ways, HostNaNTest, ::testing::Values (Way::editController, Way::processCall),
                              [] (const auto& testCase)
                              {
                                  return std::string (testCase.param == Way::processCall ? "ProcessCall" : "EditController");
                              });
}

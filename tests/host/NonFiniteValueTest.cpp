// Normalised values a host should never send (not a number, infinite, outside
// 0 to 1) on every parameter, through both ways a host sets one: the process
// call's parameter changes and the edit controller. No parameter may hold,
// save or hand on such a value.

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
        const auto* integerParameter = source->findParameter ("SEQUENCE");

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
        int continuous = 0;

        for (size_t i = 0; i < after.size(); ++i)
        {
            SCOPED_TRACE ("index " + std::to_string (i) + ", " + parameters[(int) i]->getName (64).toStdString());
            ASSERT_TRUE (std::isfinite (after[i]));
            EXPECT_GE (after[i], 0.0f);
            EXPECT_LE (after[i], 1.0f);

            if (! std::isnan (sent.expected))
            {
                EXPECT_NEAR (after[i], sent.expected, 1.0e-6f);
            }
            else if (! parameters[(int) i]->isDiscrete() && parameters[(int) i] != integerParameter)
            {
                // A continuous parameter keeps the value it had. (JUCE's choice and
                // integer parameters round a value that is not a number to their
                // first entry; the integer "SEQUENCE" shows to a VST3 host as a
                // continuous parameter.)
                ++continuous;
                EXPECT_NEAR (after[i], before[i], 1.0e-6f);
            }
        }

        if (std::isnan (sent.expected))
        {
            EXPECT_EQ (continuous, 332);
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
}

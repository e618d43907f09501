#include "core/GateEngine.h"
#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

// The processor's continuous parameters ignore a normalised value that is not a
// number and map every number exactly as unguarded ones do.
namespace
{
    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();

    bool sameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof (float)) == 0;
    }

    // AudioParameterFloat keeps these two private; hosts call them through the base class.
    void setNormalised (juce::AudioProcessorParameter& parameter, float value)   { parameter.setValue (value); }
    float normalised (const juce::AudioProcessorParameter& parameter)            { return parameter.getValue(); }
    juce::String text (const juce::AudioProcessorParameter& parameter, float value) { return parameter.getText (value, 0); }

    // The layout as the engine builds it, without the processor's guard.
    Molv::ParameterList unguardedLayout()
    {
        SequencerState state;
        GateEngine engine (nullptr, &state);
        Molv::ParameterList parameters;
        engine.addParameters (parameters);
        return parameters;
    }

    std::vector<float> normalisedInputs()
    {
        std::vector<float> inputs;

        for (int i = 0; i <= 4096; ++i)
            inputs.push_back ((float) i / 4096.0f);

        for (const auto v : { 1.0e-30f, 1.0e-7f, 0.005f, 0.0049999f, 0.995f, 0.99999994f, 0.3333333f, 0.7071068f,
                              std::numeric_limits<float>::denorm_min(), -0.5f, 1.5f,
                              std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
            inputs.push_back (v);

        return inputs;
    }
}

TEST (NonFiniteValueGuard, EveryNumberMapsExactlyAsBefore)
{
    TemplateProcessor processor;
    const auto reference = unguardedLayout();
    const auto& guarded = processor.getParameters();
    ASSERT_EQ ((int) reference.size(), guarded.size());

    int continuous = 0;

    for (size_t i = 0; i < reference.size(); ++i)
    {
        auto* expected = dynamic_cast<juce::AudioParameterFloat*> (reference[i].get());
        auto* actual = dynamic_cast<juce::AudioParameterFloat*> (guarded[(int) i]);
        ASSERT_EQ (expected == nullptr, actual == nullptr) << i;

        if (expected == nullptr)
            continue;

        ++continuous;
        SCOPED_TRACE (actual->paramID.toStdString());
        EXPECT_EQ (actual->range.start, expected->range.start);
        EXPECT_EQ (actual->range.end, expected->range.end);
        EXPECT_EQ (actual->range.interval, expected->range.interval);
        EXPECT_EQ (actual->range.skew, expected->range.skew);
        EXPECT_EQ (actual->getNormalisableRange().symmetricSkew, expected->getNormalisableRange().symmetricSkew);
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (actual)->getDefaultValue(),
                   static_cast<juce::AudioProcessorParameter*> (expected)->getDefaultValue());

        for (const auto input : normalisedInputs())
        {
            ASSERT_TRUE (sameBits (actual->convertFrom0to1 (input), expected->convertFrom0to1 (input))) << input;
            ASSERT_EQ (text (*actual, input), text (*expected, input)) << input;

            setNormalised (*actual, input);
            setNormalised (*expected, input);
            ASSERT_TRUE (sameBits (actual->get(), expected->get())) << input;
            ASSERT_TRUE (sameBits (normalised (*actual), normalised (*expected))) << input;
        }
    }

    EXPECT_EQ (continuous, 332);
}

TEST (NonFiniteValueGuard, NotANumberKeepsThePreviousValue)
{
    TemplateProcessor processor;

    for (auto* parameter : processor.getParameters())
    {
        auto* continuous = dynamic_cast<juce::AudioParameterFloat*> (parameter);

        if (continuous == nullptr)
            continue;

        SCOPED_TRACE (continuous->paramID.toStdString());
        const auto raw = processor.valueTreeState.getRawParameterValue (continuous->paramID);

        // Before anything is set: the default.
        const auto defaultValue = continuous->get();
        continuous->setValueNotifyingHost (notANumber);
        ASSERT_TRUE (sameBits (continuous->get(), defaultValue));

        continuous->setValueNotifyingHost (0.3f);
        const auto previous = continuous->get();
        const auto previousNormalised = normalised (*continuous);

        for (const auto sent : { notANumber, -notANumber, std::numeric_limits<float>::signaling_NaN() })
        {
            continuous->setValueNotifyingHost (sent);
            ASSERT_TRUE (sameBits (continuous->get(), previous));
            ASSERT_TRUE (sameBits (normalised (*continuous), previousNormalised));
            ASSERT_TRUE (sameBits (raw->load(), previous));
            ASSERT_EQ (text (*continuous, sent), text (*continuous, previousNormalised));
        }
    }

    // What is saved holds numbers only.
    for (const auto& child : processor.valueTreeState.copyState())
        ASSERT_TRUE (std::isfinite ((double) child.getProperty ("value"))) << child.getProperty ("id").toString();
}

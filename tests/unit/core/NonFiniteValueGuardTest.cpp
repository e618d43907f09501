/*
 * Walks the processor's parameter list, picks out the AudioParameterFloat entries by cast, and
 * compares floats by bit pattern rather than by value. The first test drives each of them in
 * lockstep with a freshly built twin that has no guard. The second sends NaNs to the processor's
 * own parameters and checks that the stored value, its normalised form, the tree state's raw value
 * and the display text stay put. Each test builds its own processor, so nothing carries over
 * between them.
 */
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

    // With == the values 0.0f and -0.0f would pass as equal, and a NaN would differ even from
    // itself. Comparing the bytes avoids both.
    bool sameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof (float)) == 0;
    }

    // AudioParameterFloat keeps these private; hosts call them through the base class.
    void setNormalised (juce::AudioProcessorParameter& parameter, float value)   { parameter.setValue (value); }
    float normalised (const juce::AudioProcessorParameter& parameter)            { return parameter.getValue(); }
    juce::String text (const juce::AudioProcessorParameter& parameter, float value) { return parameter.getText (value, 0); }

    // A parameter with the same range and no guard: JUCE's own mapping.
    std::unique_ptr<juce::AudioParameterFloat> unguardedTwin (const juce::AudioParameterFloat& guarded)
    {
        // Only the five numbers of the range are copied. Conversion functions held by the guarded
        // range stay behind, so the twin falls back on the built-in skew formula.
        const auto& range = guarded.range;
        return std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { guarded.paramID, Molv::parameterVersionHint }, guarded.name,
            juce::NormalisableRange<float> (range.start, range.end, range.interval, range.skew, range.symmetricSkew),
            guarded.get());
    }

    std::vector<float> normalisedInputs()
    {
        std::vector<float> inputs;

        // Multiples of 1/4096 are exact in float, so the 4097 steps hit 0, 0.5 and 1 without
        // rounding.
        for (int i = 0; i <= 4096; ++i)
            inputs.push_back ((float) i / 4096.0f);

        // Adds half a 0.01 step and a value just under it, the largest float below 1, the smallest
        // denormal, and numbers outside 0..1. The infinities count as numbers here, so they must
        // map as the twin maps them.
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
    int continuous = 0;

    for (auto* parameter : processor.getParameters())
    {
        auto* actual = dynamic_cast<juce::AudioParameterFloat*> (parameter);

        if (actual == nullptr)
            continue;

        ++continuous;
        SCOPED_TRACE (actual->paramID.toStdString());
        const auto expected = unguardedTwin (*actual);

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

    // Keeps the loop from passing because the cast matched too little: 4 global floats plus 8
    // sequences with 41 each make 332.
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
        // Points at the tree state's own atomic copy, so each later load shows what a NaN did to
        // it.
        const auto raw = processor.valueTreeState.getRawParameterValue (continuous->paramID);

        // Before anything is set: the default.
        const auto defaultValue = continuous->get();
        continuous->setValueNotifyingHost (notANumber);
        ASSERT_TRUE (sameBits (continuous->get(), defaultValue));

        // Moves the parameter to a known place first, for example to -0.4 on a -1..1 range, so the
        // NaNs below have a set value to preserve.
        continuous->setValueNotifyingHost (0.3f);
        const auto previous = continuous->get();
        const auto previousNormalised = normalised (*continuous);

        for (const auto sent : { notANumber, -notANumber, std::numeric_limits<float>::signaling_NaN() })
        {
            continuous->setValueNotifyingHost (sent);
            ASSERT_TRUE (sameBits (continuous->get(), previous));
            ASSERT_TRUE (sameBits (normalised (*continuous), previousNormalised));
            ASSERT_TRUE (sameBits (raw->load(), previous));
            // The text asked for a NaN must be the text of the value still held.
            ASSERT_EQ (text (*continuous, sent), text (*continuous, previousNormalised));
        }
    }

    // What is saved holds numbers only.
    for (const auto& child : processor.valueTreeState.copyState())
        ASSERT_TRUE (std::isfinite ((double) child.getProperty ("value"))) << child.getProperty ("id").toString();
}

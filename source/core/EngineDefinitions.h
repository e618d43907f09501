#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

// Shared vocabulary of the gate engine: the parameter list type the layout
// builders append to, the sequence tags and safe index conversions.
namespace Molv
{
    using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

    constexpr int numSequences = 8;
    constexpr int numSteps = 32;
    constexpr int parameterVersionHint = 2;

    // "S0" to "S7".
    inline juce::String sequenceTag (int index)   { return "S" + juce::String (index); }

    // The on/off choice list used by most switches.
    inline juce::StringArray onOffChoices()         { return { "Off", "On" }; }

    // Truncates a raw parameter value toward zero into 0..maxIndex. A value that
    // is not a number lands on 0 instead of being converted with undefined results.
    inline int truncateToIndex (float value, int maxIndex) noexcept
    {
        if (! (value >= 0.0f))
            return 0;

        if (value >= (float) maxIndex)
            return maxIndex;

        return (int) value;
    }

    // A dry/wet mixer's wet proportion, handed on only when it changes: the
    // mixer would recompute both volumes and restart nothing for the same value.
    struct WetProportion
    {
        float given = std::numeric_limits<float>::quiet_NaN();

        void set (juce::dsp::DryWetMixer<float>& mixer, float proportion) noexcept
        {
            if (proportion != given)
            {
                given = proportion;
                mixer.setWetMixProportion (proportion);
            }
        }

        void reset (juce::dsp::DryWetMixer<float>& mixer, float proportion) noexcept
        {
            given = proportion;
            mixer.setWetMixProportion (proportion);
        }
    };

    // Truncation toward zero for flags and switches ("not 0" means on).
    inline int truncateToInt (float value) noexcept
    {
        if (! std::isfinite (value))
            return 0;

        return (int) juce::jlimit (-2.0e9f, 2.0e9f, value);
    }
}

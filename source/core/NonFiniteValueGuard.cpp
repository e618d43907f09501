#include "NonFiniteValueGuard.h"

#include <cmath>

void NonFiniteValueGuard::protect (juce::AudioParameterFloat& parameter)
{
    const auto builtIn = parameter.range;

    auto fromZeroToOne = [&parameter, interval = builtIn.interval, skew = builtIn.skew,
                          symmetricSkew = builtIn.symmetricSkew] (float start, float end, float proportion)
    {
        if (std::isnan (proportion))
            return parameter.get();

        // The built-in mapping of the range as it stands (a copy may have moved
        // its ends).
        return juce::NormalisableRange<float> (start, end, interval, skew, symmetricSkew).convertFrom0to1 (proportion);
    };

    // The same range with that mapping; the way back and the snapping stay built in.
    juce::NormalisableRange<float> guarded (builtIn.start, builtIn.end, std::move (fromZeroToOne), {}, {});
    guarded.interval = builtIn.interval;
    guarded.skew = builtIn.skew;
    guarded.symmetricSkew = builtIn.symmetricSkew;
    parameter.range = std::move (guarded);
}

void NonFiniteValueGuard::protectAll (const Molv::ParameterList& parameters)
{
    for (const auto& parameter : parameters)
        if (auto* continuous = dynamic_cast<juce::AudioParameterFloat*> (parameter.get()))
            protect (*continuous);
}

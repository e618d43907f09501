#pragma once

#include "HostedPlugin.h"
#include "TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// What every host test needs: the built bundle, fresh instances of it and a
// block loop that renders a steady input through an instance.
namespace MolvHostTests
{
    constexpr double testSampleRate = 48000.0;

    juce::File builtBundle();

    // A fresh instance of the built bundle, stereo and prepared; null (with a
    // test failure) when it cannot be loaded.
    std::unique_ptr<Brevant::Host::HostedPlugin> loadPreparedPlugin (int blockSize);

    // An instance that is loaded but not prepared (its buses can still change).
    std::unique_ptr<Brevant::Host::HostedPlugin> loadPlugin();

    // Sets a parameter by our ID to a value as the parameter shows it; adds a
    // test failure when the ID is unknown.
    void setParameterText (Brevant::Host::HostedPlugin& plugin, const juce::String& id, const juce::String& text);

    // Lets the plug-in's controller hand the parameter values set since the last
    // call to the (stopped) processor: a timer on the host's message loop does it.
    void applyParameterChanges();

    // Renders numSamples of a constant level on both channels in blocks of
    // blockSize. The play head, when given, is set on the instance and moved on
    // after every block; without one the instance gets no play head.
    juce::AudioBuffer<float> renderConstant (Brevant::Host::HostedPlugin& plugin,
                                             Brevant::Host::TransportPlayHead* playHead,
                                             int blockSize, int numSamples, float level);

    bool allFinite (const juce::AudioBuffer<float>& buffer);
}

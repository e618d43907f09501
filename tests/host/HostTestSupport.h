#pragma once

#include "HostedPlugin.h"
#include "TransportPlayHead.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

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

    // JUCE's VST3 hosting keeps what the plug-in's IComponent::getState writes
    // (for our bundle: its own state block, then JUCE's private-data trailer)
    // base64-encoded in an XML container of its own. These read that part of a
    // host state block and put another in its place.
    juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState);
    juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& componentState);

    // The plug-in's state document at the start of a component state ("VC2!",
    // the length, the XML text), or null when there is none.
    std::unique_ptr<juce::XmlElement> pluginStateOf (const juce::MemoryBlock& componentState);

    // The editor size stored in a component state ("lastSize"); -1 x -1 when
    // there is none.
    juce::Point<int> storedEditorSize (const juce::MemoryBlock& componentState);

    // Every hosted parameter's normalised value, in host order.
    std::vector<float> hostedValues (Brevant::Host::HostedPlugin& plugin);
}

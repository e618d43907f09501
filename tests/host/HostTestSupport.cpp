#include "HostTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MolvHostTests
{
    using Brevant::Host::HostedPlugin;

    juce::File builtBundle()
    {
        return juce::File (MOLV_TEST_BUNDLE);
    }

    std::unique_ptr<HostedPlugin> loadPlugin()
    {
        juce::String error;
        auto plugin = HostedPlugin::load (builtBundle(), testSampleRate, 512, error);

        if (plugin == nullptr)
            ADD_FAILURE() << error;

        return plugin;
    }

    std::unique_ptr<HostedPlugin> loadPreparedPlugin (int blockSize)
    {
        auto plugin = loadPlugin();

        if (plugin != nullptr && ! plugin->prepareStereo (testSampleRate, blockSize))
        {
            ADD_FAILURE() << "the plug-in refused stereo in and out";
            return {};
        }

        return plugin;
    }

    void setParameterText (HostedPlugin& plugin, const juce::String& id, const juce::String& text)
    {
        auto* parameter = plugin.findParameter (id);

        if (parameter == nullptr)
        {
            ADD_FAILURE() << "no hosted parameter for " << id;
            return;
        }

        HostedPlugin::setNormalisedValue (*parameter, parameter->getValueForText (text));
    }

    void applyParameterChanges()
    {
        // The host's dispatcher runs at 60 Hz; a few of its periods are plenty.
        HostedPlugin::pumpMessages (80);
    }

    juce::AudioBuffer<float> renderConstant (HostedPlugin& plugin, Brevant::Host::TransportPlayHead* playHead,
                                             int blockSize, int numSamples, float level)
    {
        auto& instance = plugin.getInstance();
        instance.setPlayHead (playHead);

        juce::AudioBuffer<float> output (2, numSamples);
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const auto length = juce::jmin (blockSize, numSamples - start);
            block.setSize (2, length, false, false, true);

            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (block.getWritePointer (channel), level, length);

            instance.processBlock (block, midi);

            if (playHead != nullptr)
                playHead->advance (length);

            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, start, block, channel, 0, length);
        }

        instance.setPlayHead (nullptr);
        return output;
    }

    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }
}

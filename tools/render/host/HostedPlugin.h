#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <unordered_map>

namespace Brevant::Host
{
    // A VST3 bundle loaded the way a host loads it: through JUCE's VST3 hosting,
    // with nothing of the plug-in's own code linked in.
    class HostedPlugin
    {
    public:
        ~HostedPlugin();

        // Reads the bundle's description and creates one instance of its first
        // class. Returns null and fills error when the bundle cannot be loaded.
        static std::unique_ptr<HostedPlugin> load (const juce::File& bundle, double sampleRate, int blockSize,
                                                   juce::String& error);

        // The parameter ID a JUCE host reports for a plug-in parameter ID string.
        // JUCE's VST3 wrapper makes the VST3 ParamID from the ID string's
        // juce::String::hashCode, taken as unsigned 32 bits with the top bit
        // cleared (JUCE_USE_STUDIO_ONE_COMPATIBLE_PARAMETERS, on by default), and
        // JUCE's VST3 hosting reports that number in decimal.
        static juce::String hostedParameterId (const juce::String& pluginParameterId);

        // The VST3 ParamID of the bypass parameter that JUCE's wrapper adds when
        // the processor has none of its own ('byps').
        static constexpr juce::uint32 wrapperBypassParamId = 0x62797073;

        const juce::PluginDescription& getDescription() const noexcept   { return description; }
        juce::AudioPluginInstance& getInstance() noexcept                { return *instance; }

        // The hosted parameter for one of the plug-in's parameter ID strings, or
        // null when the plug-in has no such parameter.
        juce::AudioProcessorParameter* findParameter (const juce::String& pluginParameterId) const;

        // Sets a parameter the way a host's automation or generic editor does.
        static void setNormalisedValue (juce::AudioProcessorParameter& parameter, float normalisedValue);

        // Stereo in and out, then prepareToPlay. Returns false when the plug-in
        // refuses the stereo layout.
        bool prepareStereo (double sampleRate, int blockSize);

        // Runs JUCE's message loop on this (the host's message) thread for a
        // while. Parameter values set through the hosted parameters reach the
        // plug-in's controller from a timer on this loop.
        static void pumpMessages (int milliseconds);

    private:
        HostedPlugin() = default;

        juce::VST3PluginFormat format;
        juce::PluginDescription description;
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unordered_map<juce::String, int> parameterIndexByHostedId;

        JUCE_DECLARE_NON_COPYABLE (HostedPlugin)
    };
}

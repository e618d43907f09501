/*
 * Loads a VST3 bundle through JUCE, finds its parameters by the plug-in's own ID strings and
 * prepares it for stereo. load maps the IDs that the instance reports to parameter indices, and
 * findParameter hashes an ID string into the same form to look it up. load hands out an object
 * only once it has an instance, which the other methods use without a check.
 */
#include "HostedPlugin.h"

namespace Brevant::Host
{
    HostedPlugin::~HostedPlugin()
    {
        // A load that fails part-way destroys an object that has no instance yet.
        if (instance != nullptr)
            instance->releaseResources();

        instance.reset();
    }

    std::unique_ptr<HostedPlugin> HostedPlugin::load (const juce::File& bundle, double sampleRate, int blockSize,
                                                      juce::String& error)
    {
        if (! bundle.exists())
        {
            error = "no plug-in bundle at " + bundle.getFullPathName();
            return {};
        }

        std::unique_ptr<HostedPlugin> plugin (new HostedPlugin());

        juce::OwnedArray<juce::PluginDescription> types;
        plugin->format.findAllTypesForFile (types, bundle.getFullPathName());

        if (types.isEmpty())
        {
            error = "not a loadable VST3 bundle: " + bundle.getFullPathName();
            return {};
        }

        // Copied, because types owns the descriptions and deletes them when load returns.
        plugin->description = *types.getFirst();

        juce::String creationError;
        plugin->instance = plugin->format.createInstanceFromDescription (plugin->description, sampleRate, blockSize,
                                                                         creationError);

        if (plugin->instance == nullptr)
        {
            error = "could not create an instance of " + bundle.getFullPathName()
                    + (creationError.isNotEmpty() ? ": " + creationError : juce::String());
            return {};
        }

        const auto& parameters = plugin->instance->getParameters();

        // The stored index is the position in getParameters, which findParameter uses later.
        // Parameters without a hosted counterpart are skipped, and emplace keeps the first index
        // if an ID appears twice.
        for (int i = 0; i < parameters.size(); ++i)
            if (auto* hosted = plugin->instance->getHostedParameter (i))
                plugin->parameterIndexByHostedId.emplace (hosted->getParameterID(), i);

        return plugin;
    }

    juce::String HostedPlugin::hostedParameterId (const juce::String& pluginParameterId)
    {
        // A hash of -1 becomes 0xffffffff as unsigned, 0x7fffffff after the mask and "2147483647"
        // as text.
        const auto hash = static_cast<juce::uint32> (pluginParameterId.hashCode()) & 0x7fffffffu;
        return juce::String (hash);
    }

    juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& pluginParameterId) const
    {
        const auto found = parameterIndexByHostedId.find (hostedParameterId (pluginParameterId));

        if (found == parameterIndexByHostedId.end())
            return nullptr;

        return instance->getParameters()[found->second];
    }

    void HostedPlugin::setNormalisedValue (juce::AudioProcessorParameter& parameter, float normalisedValue)
    {
        // The gesture calls bracket the change, so listeners see it as one complete edit.
        parameter.beginChangeGesture();
        parameter.setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, normalisedValue));
        parameter.endChangeGesture();
    }

    bool HostedPlugin::prepareStereo (double sampleRate, int blockSize)
    {
        // Resources are released first because a bus layout is to be changed only while the
        // processor is not prepared. After a refusal the instance stays unprepared.
        instance->releaseResources();

        juce::AudioProcessor::BusesLayout stereo;
        stereo.inputBuses.add (juce::AudioChannelSet::stereo());
        stereo.outputBuses.add (juce::AudioChannelSet::stereo());

        if (! instance->setBusesLayout (stereo))
            return false;

        instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
        instance->prepareToPlay (sampleRate, blockSize);
        return true;
    }

    // Blocks the caller for about the given time and needs the message manager to exist already.
    void HostedPlugin::pumpMessages (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
}

/*
 * Loads the built bundle, drives it and takes its saved state apart for the host tests. Problems
 * met on the way are recorded as non-fatal test failures, so the helpers still return and callers
 * have to check for null or empty results. The state helpers work in layers: containerOf opens the
 * host's block, componentStateOf takes the plug-in's part out of it, and pluginStateOf and
 * storedEditorSize read that part.
 */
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

        // A failed load has already been reported by loadPlugin, so only a refused layout adds a
        // failure here; the instance is then destroyed and the caller gets null.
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

        // The parameter itself turns the text into its normalised value, so callers write "0.63"
        // or "On" without knowing the range.
        HostedPlugin::setNormalisedValue (*parameter, parameter->getValueForText (text));
    }

    void applyParameterChanges()
    {
        // The host's dispatcher runs at 60 Hz; a few of its periods are plenty.
        HostedPlugin::pumpMessages (80);
    }

    // The blockSize must be above 0, because the loop moves on by it.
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
            // The last block may be shorter: 1000 samples in blocks of 512 make one of 512 and one
            // of 488.
            const auto length = juce::jmin (blockSize, numSamples - start);
            // Sets the length without keeping the contents or giving up the allocated memory. The
            // input has to be filled in again each time anyway, as processBlock writes its output
            // over it.
            block.setSize (2, length, false, false, true);

            for (int channel = 0; channel < 2; ++channel)
                juce::FloatVectorOperations::fill (block.getWritePointer (channel), level, length);

            instance.processBlock (block, midi);

            // Moved on only after the block is processed, so the plug-in sees the position of the
            // block's first sample.
            if (playHead != nullptr)
                playHead->advance (length);

            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, start, block, channel, 0, length);
        }

        // The play head belongs to the caller and may be gone before the instance is, so the
        // instance must not keep the pointer.
        instance.setPlayHead (nullptr);
        return output;
    }

    // False at the first NaN or infinity; an empty buffer counts as finite.
    bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (channel, i)))
                    return false;

        return true;
    }

    namespace
    {
        std::unique_ptr<juce::XmlElement> containerOf (const juce::MemoryBlock& hostState)
        {
            auto container = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());

            if (container == nullptr || ! container->hasTagName ("VST3PluginState"))
                ADD_FAILURE() << "not a state block of JUCE's VST3 hosting";

            return container;
        }
    }

    // Gives an empty block when there is no container or no IComponent element; the latter adds no
    // test failure of its own.
    juce::MemoryBlock componentStateOf (const juce::MemoryBlock& hostState)
    {
        juce::MemoryBlock componentState;

        if (const auto container = containerOf (hostState))
            if (auto* component = container->getChildByName ("IComponent"))
                if (! componentState.fromBase64Encoding (component->getAllSubText()))
                    ADD_FAILURE() << "the component state is not base64";

        return componentState;
    }

    juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& componentState)
    {
        juce::MemoryBlock result;

        if (auto container = containerOf (hostState))
        {
            // The old element goes first, so that exactly one IComponent is left for a reader to
            // find. The container's other children stay as they were.
            container->deleteAllChildElementsWithTagName ("IComponent");
            container->createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
            juce::AudioProcessor::copyXmlToBinary (*container, result);
        }

        return result;
    }

    // The length in the block's header limits what is parsed, so data that follows the XML does no
    // harm.
    std::unique_ptr<juce::XmlElement> pluginStateOf (const juce::MemoryBlock& componentState)
    {
        return juce::AudioProcessor::getXmlFromBinary (componentState.getData(), (int) componentState.getSize());
    }

    juce::Point<int> storedEditorSize (const juce::MemoryBlock& componentState)
    {
        const auto state = pluginStateOf (componentState);
        const auto* lastSize = state != nullptr ? state->getChildByName ("lastSize") : nullptr;

        if (lastSize == nullptr)
            return { -1, -1 };

        // Each attribute falls back on its own: a lastSize with only a width of 700 gives 700 x
        // -1.
        return { lastSize->getIntAttribute ("width", -1), lastSize->getIntAttribute ("height", -1) };
    }

    std::vector<float> hostedValues (HostedPlugin& plugin)
    {
        std::vector<float> values;

        for (auto* parameter : plugin.getInstance().getParameters())
            values.push_back (parameter->getValue());

        return values;
    }
}

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant::Service
{
    // Lists, saves and loads the user's preset files.
    class PresetManager
    {
    public:
        explicit PresetManager (juce::AudioProcessorValueTreeState& valueTreeState);
        ~PresetManager();

    private:
        juce::AudioProcessorValueTreeState& valueTreeState;

        JUCE_DECLARE_NON_COPYABLE (PresetManager)
    };
}

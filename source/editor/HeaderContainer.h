#pragma once

#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant
{
    // The top strip of the editor: global levels, soft clip, bypass and the
    // preset bar.
    class HeaderContainer : public juce::Component
    {
    public:
        HeaderContainer (Service::PresetManager& presetManager, juce::AudioProcessorValueTreeState& valueTreeState,
                         juce::String* helpText, juce::StringPairArray skinAssets);
        ~HeaderContainer() override;

    private:
        juce::AudioProcessorValueTreeState& valueTreeState;
        juce::String* helpText;
        juce::StringPairArray skinAssets;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderContainer)
    };
}

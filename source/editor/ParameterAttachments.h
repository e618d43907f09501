#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Brevant
{
    // Makes the editor's parameter attachments. The framework's VST3 wrapper on
    // Linux builds the editor before the host hands over its run loop, that is
    // off the framework's message thread, where an attachment gives its widget
    // the parameter's value only later, from the message loop. By then the
    // value handlers are installed, so opening the editor would run them and
    // write value sentences. Each widget therefore takes its parameter's value
    // at once, silently, and the late delivery changes nothing.
    class ParameterAttachments
    {
    public:
        using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
        using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
        using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

        static std::unique_ptr<SliderAttachment> attach (juce::AudioProcessorValueTreeState& state,
                                                         const juce::String& parameterId, juce::Slider& slider);
        static std::unique_ptr<ButtonAttachment> attach (juce::AudioProcessorValueTreeState& state,
                                                         const juce::String& parameterId, juce::Button& button);
        static std::unique_ptr<ComboBoxAttachment> attach (juce::AudioProcessorValueTreeState& state,
                                                           const juce::String& parameterId, juce::ComboBox& box);
    };
}

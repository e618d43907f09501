/*
 * Each overload binds a widget to a parameter, then copies the parameter's current value into the
 * widget without notifying its listeners. The caller owns the returned attachment and must destroy
 * it before the widget, since its destructor unregisters from that widget.
 */
#include "ParameterAttachments.h"

namespace Brevant
{
    std::unique_ptr<ParameterAttachments::SliderAttachment>
    ParameterAttachments::attach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                                  juce::Slider& slider)
    {
        auto attachment = std::make_unique<SliderAttachment> (state, parameterId, slider);

        // Must follow the attachment's construction, which gives the slider the parameter's range;
        // set earlier, the value could be clamped to the old one.
        if (auto* parameter = state.getParameter (parameterId))
            slider.setValue (parameter->convertFrom0to1 (parameter->getValue()), juce::dontSendNotification);

        return attachment;
    }

    std::unique_ptr<ParameterAttachments::ButtonAttachment>
    ParameterAttachments::attach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                                  juce::Button& button)
    {
        auto attachment = std::make_unique<ButtonAttachment> (state, parameterId, button);

        // The threshold applies to the unnormalised value: in a 0 to 10 range, normalised 0.1
        // becomes 1.0 and switches the button on.
        if (auto* parameter = state.getParameter (parameterId))
            button.setToggleState (parameter->convertFrom0to1 (parameter->getValue()) >= 0.5f, juce::dontSendNotification);

        return attachment;
    }

    std::unique_ptr<ParameterAttachments::ComboBoxAttachment>
    ParameterAttachments::attach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId,
                                  juce::ComboBox& box)
    {
        // Items must be added before this call, as their count scales the value: with five, 0.3 *
        // 4 = 1.2 selects index 1.
        auto attachment = std::make_unique<ComboBoxAttachment> (state, parameterId, box);

        // The attachment's own mapping: the item index nearest the normalised value.
        if (auto* parameter = state.getParameter (parameterId); parameter != nullptr && box.getNumItems() > 0)
            box.setSelectedItemIndex (juce::roundToInt (parameter->getValue() * (float) (box.getNumItems() - 1)),
                                      juce::dontSendNotification);

        return attachment;
    }
}

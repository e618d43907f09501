/*
 * Binds one vertical slider to the pan parameter named by row prefix plus step name and reports it
 * in the help text. Hovering writes the general sentence, a change of value replaces it with the
 * left and right shares, and releasing the mouse brings the general sentence back.
 */
#include "GateBidirectionalNodeComponent.h"
#include "ParameterAttachments.h"

#include <cmath>

namespace Brevant
{
    GateBidirectionalNodeComponent::GateBidirectionalNodeComponent (juce::AudioProcessorValueTreeState& state,
                                                                    juce::String* text, juce::String rowPrefix,
                                                                    juce::String stepName, juce::StringPairArray)
        : helpText (text),
          help (text, {}),
          valueTreeState (state)
    {
        setInterceptsMouseClicks (true, true);
        addAndMakeVisible (slider);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setSliderStyle (juce::Slider::LinearVertical);
        slider.setMouseDragSensitivity (800);

        // The attachment puts the parameter's value on the slider before
        // onValueChange exists, so building a node writes no text.
        attachment = ParameterAttachments::attach (valueTreeState, rowPrefix + stepName, slider);
        slider.setLookAndFeel (&panLookAndFeel);
        HelpSentences::describe (*this, slider, componentId);
        slider.onValueChange = [this] { describePanValue(); };
    }

    GateBidirectionalNodeComponent::~GateBidirectionalNodeComponent()
    {
        // The attachment is declared before the slider and the look-and-feel after it, so default
        // destruction would leave the attachment with a dead slider and the slider with a dead
        // look-and-feel. Both ties are cut here first.
        attachment.reset();
        slider.setLookAndFeel (nullptr);
        slider.removeMouseListener (this);
    }

    // A pan of -0.25 gives right = round (0.75 * 500) / 10 = 37.5 and left = 62.5; a value that is
    // not finite reads as the centre, 50 and 50.
    juce::String GateBidirectionalNodeComponent::panValueText (double pan)
    {
        const auto x = std::isfinite (pan) ? juce::jlimit (-1.0, 1.0, pan) : 0.0;

        // Right grows linearly from 0 at full left to 100 at full right; left is
        // what remains. Adding 0.0 turns a negative zero into a plain one.
        const auto right = std::round ((1.0 + x) * 500.0) / 10.0 + 0.0;
        const auto left = 100.0 - right + 0.0;

        return "Pan is left " + juce::String (left) + "% / right " + juce::String (right) + "%";
    }

    void GateBidirectionalNodeComponent::describePanValue()
    {
        help.set (panValueText (slider.getValue()));
    }

    void GateBidirectionalNodeComponent::mouseEnter (const juce::MouseEvent&)    { help.set (sentence); }
    void GateBidirectionalNodeComponent::mouseExit (const juce::MouseEvent&)     { help.clear(); }
    void GateBidirectionalNodeComponent::mouseUp (const juce::MouseEvent& event) { mouseEnter (event); }

    void GateBidirectionalNodeComponent::resized()
    {
        slider.setBounds (getLocalBounds());
    }
}

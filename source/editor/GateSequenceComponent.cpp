/*
 * Turns a press on the strip into one of eight sequence indices and shows the help sentence while
 * the mouse is over the slider. The slider's mouse events reach this component through the
 * listener that describe adds, while presses above or below the slider arrive directly. The chosen
 * index goes into the slider, whose attachment carries it to the parameter.
 */
#include "GateSequenceComponent.h"
#include "ParameterAttachments.h"

namespace Brevant
{
    GateSequenceComponent::GateSequenceComponent (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                                  juce::StringPairArray assets)
        : skinAssets (std::move (assets)),
          helpText (text),
          help (text, { { componentId, sentence } }),
          valueTreeState (state)
    {
        addAndMakeVisible (sequenceSlider);
        sequenceSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        sequenceSlider.setSliderStyle (juce::Slider::LinearHorizontal);
        sequenceSlider.setMouseDragSensitivity (800);

        sequenceAttachment = ParameterAttachments::attach (valueTreeState, "SEQUENCE", sequenceSlider);
        sequenceSlider.setLookAndFeel (&sequenceLookAndFeel);
        HelpSentences::describe (*this, sequenceSlider, componentId);
    }

    GateSequenceComponent::~GateSequenceComponent()
    {
        // The attachment is declared before the slider and would outlive it, so it is reset here
        // while the slider it listens to still exists.
        sequenceAttachment.reset();
        sequenceSlider.setLookAndFeel (nullptr);
    }

    int GateSequenceComponent::tabForPress (int x, int width) noexcept
    {
        const auto px = static_cast<float> (x);
        const auto w = static_cast<float> (width);

        if (px <= 0.0f)
            return 0;

        int tab = 0;

        // The thresholds rise with k, so the last one passed wins: at width 800 a press at 250
        // passes 100 and 200 but not 300, which gives tab 2. At width 0 a positive x passes them
        // all and gives tab 7.
        for (int k = 1; k < numTabs; ++k)
            if (px >= w * (0.125f * static_cast<float> (k)))
                tab = k;

        return tab;
    }

    void GateSequenceComponent::mouseEnter (const juce::MouseEvent& event)
    {
        help.write (event);
    }

    void GateSequenceComponent::mouseExit (const juce::MouseEvent&)
    {
        help.clear();
    }

    void GateSequenceComponent::mouseDown (const juce::MouseEvent& event)
    {
        // The slider has already taken its own value for the press; the tab
        // under the press is the one that stays.
        const auto x = event.getEventRelativeTo (this).getMouseDownX();
        // The slider takes the value at once; its listeners, the attachment among them, are told
        // later from the message loop.
        sequenceSlider.setValue (tabForPress (x, getWidth()), juce::sendNotificationAsync);
    }

    void GateSequenceComponent::resized()
    {
        const auto height = getHeight();
        sequenceSlider.setBounds (0,
                                  static_cast<int> (height * 0.25),
                                  getWidth(),
                                  static_cast<int> (static_cast<float> (height) * 0.5f));
    }
}

/*
 * Shows the shared help text by polling it from a timer: the callback compares the label with the
 * string behind helpText and updates the label and the component's cached image when they differ.
 * A null helpText leaves the label empty.
 */
#include "FooterContainerComponent.h"
#include "lookandfeel/SkinFonts.h"

namespace Brevant
{
    FooterContainerComponent::FooterContainerComponent (juce::String* text, juce::StringPairArray assets)
        : helpText (text),
          skinAssets (std::move (assets))
    {
        setBufferedToImage (true);
        startTimer (pollPeriodMs);
        addAndMakeVisible (helpLabel);
        helpLabel.setColour (juce::Label::textColourId, juce::Colour (textColour));
    }

    FooterContainerComponent::~FooterContainerComponent()
    {
        stopTimer();
    }

    void FooterContainerComponent::timerCallback()
    {
        if (helpText == nullptr || helpLabel.getText() == *helpText)
            return;

        helpLabel.setText (*helpText, juce::sendNotificationAsync);
        repaint();
    }

    void FooterContainerComponent::paint (juce::Graphics& g)
    {
        g.setColour (juce::Colours::black);
        g.drawRect (getLocalBounds().toFloat(), 1.0f);
    }

    float FooterContainerComponent::fontHeightFor (int footerHeight) noexcept
    {
        // Cut to a whole number: a footer 24 high gives 19.2 and so 19.
        return static_cast<float> (static_cast<int> (static_cast<float> (footerHeight) * 0.8f));
    }

    void FooterContainerComponent::resized()
    {
        // The default typeface of the platform the skin was drawn for; the
        // framework's Linux default would be a narrower face.
        helpLabel.setFont (SkinFonts::verdana (fontHeightFor (getHeight()), juce::Font::plain));
        // The label keeps the full width although it starts 10 pixels in, so its last 10 pixels
        // lie outside the footer.
        helpLabel.setBounds (10, -2, getWidth(), getHeight());
    }
}

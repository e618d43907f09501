/*
 * Supplies the shared painting steps of the picture buttons.
 */
#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    PictureButtonLookAndFeel::~PictureButtonLookAndFeel() = default;

    // Left empty so that JUCE's default button shape does not show through transparent parts of a
    // picture.
    void PictureButtonLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
    {
    }

    void PictureButtonLookAndFeel::drawPicture (juce::Graphics& g, juce::Button& button, const SkinImage& picture)
    {
        picture.drawStretched (g, button.getLocalBounds().toFloat());
    }
}

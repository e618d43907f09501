#pragma once

#include "SkinImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // What the picture buttons have in common: no background and no caption, only
    // one picture per state stretched over the whole button.
    class PictureButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        ~PictureButtonLookAndFeel() override;

        void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                   bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    protected:
        PictureButtonLookAndFeel() = default;

        static void drawPicture (juce::Graphics& g, juce::Button& button, const SkinImage& picture);

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureButtonLookAndFeel)
    };
}

/*
 * Declares a toggle's look, replacing only the text step of JUCE's button painting with a picture.
 */
#pragma once

#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    // A controls panel's REVERSE_MODE toggle.
    class LNF_WhiteTextButtonReverse : public PictureButtonLookAndFeel
    {
    public:
        LNF_WhiteTextButtonReverse();
        ~LNF_WhiteTextButtonReverse() override;

        // The toggle state is not a parameter; the implementation reads it from the button.
        void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteTextButtonReverse)
    };
}

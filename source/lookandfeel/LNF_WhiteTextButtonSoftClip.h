/*
 * Declares a toggle's look that holds no state of its own and relies on the base class for drawing
 * pictures.
 */
#pragma once

#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    // The header's SOFTCLIP toggle.
    class LNF_WhiteTextButtonSoftClip : public PictureButtonLookAndFeel
    {
    public:
        LNF_WhiteTextButtonSoftClip();
        ~LNF_WhiteTextButtonSoftClip() override;

        // JUCE calls this after drawButtonBackground, which the base class leaves empty.
        void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteTextButtonSoftClip)
    };
}

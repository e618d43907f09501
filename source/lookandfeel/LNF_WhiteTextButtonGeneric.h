#pragma once

#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    // The header's invisible thanks button: it draws nothing, yet the button still
    // receives the mouse.
    class LNF_WhiteTextButtonGeneric : public PictureButtonLookAndFeel
    {
    public:
        LNF_WhiteTextButtonGeneric();
        ~LNF_WhiteTextButtonGeneric() override;

        void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteTextButtonGeneric)
    };
}

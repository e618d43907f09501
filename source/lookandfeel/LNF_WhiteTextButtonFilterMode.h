#pragma once

#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    // A controls panel's FILTER_MODE toggle: LP when off, HP when on.
    class LNF_WhiteTextButtonFilterMode : public PictureButtonLookAndFeel
    {
    public:
        LNF_WhiteTextButtonFilterMode();
        ~LNF_WhiteTextButtonFilterMode() override;

        void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteTextButtonFilterMode)
    };
}

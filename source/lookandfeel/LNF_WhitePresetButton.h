#pragma once

#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    // The preset bar's save, previous and forward buttons, one object each.
    class LNF_WhitePresetButton : public PictureButtonLookAndFeel
    {
    public:
        LNF_WhitePresetButton();
        ~LNF_WhitePresetButton() override;

        void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        // 1 up-arrow pictures, 0 down-arrow pictures.
        int arrowDirection = 0;
        // 1 save pictures whatever arrowDirection holds, 0 an arrow.
        int isSaveButton = 0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhitePresetButton)
    };
}

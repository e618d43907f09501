#pragma once

#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    // One amplitude step. Its look follows gateState, which the gate row writes;
    // the button's own toggle state is not consulted.
    class LNF_WhiteTextButtonGate : public PictureButtonLookAndFeel
    {
    public:
        LNF_WhiteTextButtonGate();
        ~LNF_WhiteTextButtonGate() override;

        void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

        // 0 step off, 1 step on, 2 the playing step, 3 beyond the sequence's length.
        int gateState = 1;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteTextButtonGate)
    };
}

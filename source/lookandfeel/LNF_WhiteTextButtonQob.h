/*
 * Declares a button look that adds only its choice of picture; the empty background and the
 * stretching come from the base class.
 */
#pragma once

#include "PictureButtonLookAndFeel.h"

namespace Brevant
{
    // The header's BYPASS toggle, drawn as the maker's logo mark.
    class LNF_WhiteTextButtonQob : public PictureButtonLookAndFeel
    {
    public:
        LNF_WhiteTextButtonQob();
        // JUCE expects no component to be using a look when it is destroyed.
        ~LNF_WhiteTextButtonQob() override;

        void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteTextButtonQob)
    };
}

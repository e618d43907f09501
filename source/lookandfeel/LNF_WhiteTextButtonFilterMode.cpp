/*
 * Paints a two-state toggle with one of four pictures, from the button's toggle state and whether
 * the mouse is over it.
 */
#include "LNF_WhiteTextButtonFilterMode.h"
#include "MolvImages.h"

namespace Brevant
{
    LNF_WhiteTextButtonFilterMode::LNF_WhiteTextButtonFilterMode() = default;
    LNF_WhiteTextButtonFilterMode::~LNF_WhiteTextButtonFilterMode() = default;

    void LNF_WhiteTextButtonFilterMode::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool pressed)
    {
        // A press has no picture of its own; JUCE reports a held button as highlighted, so the
        // mouse-over picture shows.
        juce::ignoreUnused (pressed);
        const auto on = button.getToggleState();

        if (highlighted)
            drawPicture (g, button, on ? MOLV_SKIN_IMAGE (Molv_FilterMode_HpMode_MouseOver_png)
                                       : MOLV_SKIN_IMAGE (Molv_FilterMode_LpMode_MouseOver_png));
        else
            drawPicture (g, button, on ? MOLV_SKIN_IMAGE (Molv_FilterMode_HpMode_png)
                                       : MOLV_SKIN_IMAGE (Molv_FilterMode_LpMode_png));
    }
}

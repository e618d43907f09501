/*
 * Paints a toggle with one of four pictures: on or off, each with a mouse-over variant.
 */
#include "LNF_WhiteTextButtonReverse.h"
#include "MolvImages.h"

namespace Brevant
{
    LNF_WhiteTextButtonReverse::LNF_WhiteTextButtonReverse() = default;
    LNF_WhiteTextButtonReverse::~LNF_WhiteTextButtonReverse() = default;

    void LNF_WhiteTextButtonReverse::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool pressed)
    {
        // Pressing alone changes nothing visible beyond the mouse-over picture; the on or off
        // picture follows once the toggle state changes.
        juce::ignoreUnused (pressed);
        const auto on = button.getToggleState();

        if (highlighted)
            drawPicture (g, button, on ? MOLV_SKIN_IMAGE (Molv_Reverse_On_MouseOver_png)
                                       : MOLV_SKIN_IMAGE (Molv_Reverse_Off_MouseOver_png));
        else
            drawPicture (g, button, on ? MOLV_SKIN_IMAGE (Molv_Reverse_On_png)
                                       : MOLV_SKIN_IMAGE (Molv_Reverse_Off_png));
    }
}

/*
 * Paints a toggle with one of five pictures, from the pressed, mouse-over and toggle states.
 */
#include "LNF_WhiteTextButtonQob.h"
#include "MolvImages.h"

namespace Brevant
{
    LNF_WhiteTextButtonQob::LNF_WhiteTextButtonQob() = default;
    LNF_WhiteTextButtonQob::~LNF_WhiteTextButtonQob() = default;

    void LNF_WhiteTextButtonQob::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool pressed)
    {
        const auto on = button.getToggleState();

        // Pressed comes first because a held button is highlighted as well. Its one picture serves
        // both toggle states, so on and off look alike until release.
        if (pressed)
            drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_Qob_MouseDown_png));
        else if (highlighted && on)
            drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_Qob_Toggled_MouseOver_png));
        else if (highlighted)
            drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_Qob_MouseOver_png));
        else if (on)
            drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_Qob_Toggled_png));
        else
            drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_Qob_Default_png));
    }
}

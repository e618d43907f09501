/*
 * Paints a toggle with one of four pictures, choosing first by the button's toggle state and then
 * by mouse-over.
 */
#include "LNF_WhiteTextButtonSoftClip.h"
#include "MolvImages.h"

namespace Brevant
{
    LNF_WhiteTextButtonSoftClip::LNF_WhiteTextButtonSoftClip() = default;
    LNF_WhiteTextButtonSoftClip::~LNF_WhiteTextButtonSoftClip() = default;

    void LNF_WhiteTextButtonSoftClip::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool pressed)
    {
        juce::ignoreUnused (pressed);

        // The state is read afresh at each paint and no copy is kept here, so one object can serve
        // several buttons.
        if (! button.getToggleState())
            drawPicture (g, button, highlighted ? MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_Off_png)
                                                : MOLV_SKIN_IMAGE (Molv_SoftClipButton_Off_png));
        else
            drawPicture (g, button, highlighted ? MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_On_png)
                                                : MOLV_SKIN_IMAGE (Molv_SoftClipButton_On_png));
    }
}

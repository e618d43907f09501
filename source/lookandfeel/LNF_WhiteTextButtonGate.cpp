/*
 * Paints a step button from gateState, with the mouse-over flag choosing between two pictures for
 * the off and on states. Whoever changes gateState must also have the button repainted, since it
 * is a plain field.
 */
#include "LNF_WhiteTextButtonGate.h"
#include "MolvImages.h"

namespace Brevant
{
    LNF_WhiteTextButtonGate::LNF_WhiteTextButtonGate() = default;
    LNF_WhiteTextButtonGate::~LNF_WhiteTextButtonGate() = default;

    void LNF_WhiteTextButtonGate::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool pressed)
    {
        juce::ignoreUnused (pressed);

        // Any value outside 0 to 3 leaves the button blank, as the base class draws no background.
        switch (gateState)
        {
            case 0:
                drawPicture (g, button, highlighted ? MOLV_SKIN_IMAGE (Molv_AmpButton_Off_MouseOver_png)
                                                    : MOLV_SKIN_IMAGE (Molv_AmpButton_Off_png));
                break;
            case 1:
                drawPicture (g, button, highlighted ? MOLV_SKIN_IMAGE (Molv_AmpButton_On_MouseOver_png)
                                                    : MOLV_SKIN_IMAGE (Molv_AmpButton_On_png));
                break;
            // This state and the next ignore highlighted, so the mouse passing over changes
            // nothing.
            case 2:
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_AmpButton_Current_png));
                break;
            case 3:
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_AmpButton_Disabled_png));
                break;
            default:
                break;
        }
    }
}

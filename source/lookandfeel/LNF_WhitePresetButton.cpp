/*
 * Paints a preset bar button with one of nine pictures. The two public fields pick the set (save,
 * up or down), then the mouse state picks the picture within it. The inherited drawPicture
 * stretches the choice over the button.
 */
#include "LNF_WhitePresetButton.h"
#include "MolvImages.h"

namespace Brevant
{
    LNF_WhitePresetButton::LNF_WhitePresetButton() = default;
    LNF_WhitePresetButton::~LNF_WhitePresetButton() = default;

    void LNF_WhitePresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool pressed)
    {
        // The fields are compared with exact values: isSaveButton at 2, or arrowDirection at 2 on
        // an arrow button, matches no branch and paints nothing.
        if (isSaveButton == 1)
        {
            // JUCE reports a held button as highlighted too, so pressed must be tested first or
            // its picture would never show.
            if (pressed)
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_SaveButton_MouseDown_png));
            else if (highlighted)
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_SaveButton_MouseOver_png));
            else
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_SaveButton_Default_png));
        }
        else if (isSaveButton == 0 && arrowDirection == 1)
        {
            // Same order as for the save pictures: pressed, then highlighted, then the resting
            // picture.
            if (pressed)
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_MouseDown_png));
            else if (highlighted)
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_MouseOver_png));
            else
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_png));
        }
        else if (isSaveButton == 0 && arrowDirection == 0)
        {
            if (pressed)
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_MouseDown_png));
            else if (highlighted)
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_MouseOver_png));
            else
                drawPicture (g, button, MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_png));
        }
    }
}

/*
 * Draws a combo box through the shared drawBoxText with darker colours, and makes its label in
 * bold Verdana.
 */
#include "LNF_WhiteComboBoxLength.h"
#include "SkinFonts.h"

namespace Brevant
{
    // The cast picks withAlpha's byte overload, where 128 of 255 is about half opaque; a plain int
    // would be ambiguous with the float one.
    LNF_WhiteComboBoxLength::LNF_WhiteComboBoxLength()
        : WhiteComboBoxLookAndFeel (juce::Colour (0xff202020).withAlpha ((juce::uint8) 128),
                                    juce::Colour (0xff303030))
    {
    }

    LNF_WhiteComboBoxLength::~LNF_WhiteComboBoxLength() = default;

    void LNF_WhiteComboBoxLength::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                                int buttonX, int buttonY, int, int, juce::ComboBox& box)
    {
        drawBoxText (g, box, width, height, buttonX, buttonY,
                     box.isMouseOver (false), box.isMouseButtonDown (false), false);
    }

    juce::Label* LNF_WhiteComboBoxLength::createComboBoxTextBox (juce::ComboBox& box)
    {
        auto* label = new juce::Label (box.getText(), {});
        // Sized once, from the box's height when the label is made: a height of 20 gives 14.
        label->setFont (SkinFonts::verdana (static_cast<float> (box.getHeight() * 0.7), juce::Font::bold));
        return label;
    }
}

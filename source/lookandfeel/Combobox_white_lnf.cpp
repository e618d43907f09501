/*
 * Draws a combo box by handing its two colours to the WhiteComboBoxLookAndFeel constructor and its
 * live mouse state to drawBoxText on each paint.
 */
#include "Combobox_white_lnf.h"

namespace Brevant
{
    Combobox_white_lnf::Combobox_white_lnf()
        : WhiteComboBoxLookAndFeel (juce::Colours::whitesmoke.withAlpha ((juce::uint8) 178),
                                    juce::Colour (0xff262626))
    {
    }

    Combobox_white_lnf::~Combobox_white_lnf() = default;

    void Combobox_white_lnf::drawComboBox (juce::Graphics& g, int width, int height, bool,
                                           int buttonX, int buttonY, int, int, juce::ComboBox& box)
    {
        // The false arguments leave child components out, so only the mouse over or pressed on the
        // box itself counts.
        drawBoxText (g, box, width, height, buttonX, buttonY,
                     box.isMouseOver (false), box.isMouseButtonDown (false), true);
    }

    // The combo box takes ownership of the returned label.
    juce::Label* Combobox_white_lnf::createComboBoxTextBox (juce::ComboBox& box)
    {
        // Carries the box's text for the framework; it never gets a size.
        return new juce::Label (box.getText(), {});
    }
}

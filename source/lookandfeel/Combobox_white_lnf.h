/*
 * Supplies a combo box's painting and its text label on top of what WhiteComboBoxLookAndFeel
 * shares.
 */
#pragma once

#include "WhiteComboBoxLookAndFeel.h"

namespace Brevant
{
    // The preset bar's preset list: bold upper-cased text on nothing.
    class Combobox_white_lnf : public WhiteComboBoxLookAndFeel
    {
    public:
        Combobox_white_lnf();
        ~Combobox_white_lnf() override;

        // Reads the hover and press state from box, so isButtonDown, buttonW and buttonH have no
        // effect.
        void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                           int buttonX, int buttonY, int buttonW, int buttonH,
                           juce::ComboBox& box) override;
        juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Combobox_white_lnf)
    };
}

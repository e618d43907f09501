/*
 * Declares a combo box look that takes its styling from a base class and replaces two steps, the
 * painting of the box and the making of its text label.
 */
#pragma once

#include "WhiteComboBoxLookAndFeel.h"

namespace Brevant
{
    // A sequence's LENGTH box: plain upper-cased text on nothing.
    class LNF_WhiteComboBoxLength : public WhiteComboBoxLookAndFeel
    {
    public:
        LNF_WhiteComboBoxLength();
        ~LNF_WhiteComboBoxLength() override;

        void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                           int buttonX, int buttonY, int buttonW, int buttonH,
                           juce::ComboBox& box) override;
        // The combo box takes ownership of the returned label, so each call has to hand over a new
        // one.
        juce::Label* createComboBoxTextBox (juce::ComboBox& box) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteComboBoxLength)
    };
}

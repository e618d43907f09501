#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // What the preset list and the LENGTH box have in common: a box that shows only
    // its upper-cased text, an invisible zero-size label, and a flat pop-up menu
    // whose ticked and highlighted items sit on rounded bars. The menu takes its
    // font and text indent from the box's last painted size, so one object serves
    // one box.
    class WhiteComboBoxLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        ~WhiteComboBoxLookAndFeel() override;

        void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText,
                                const juce::Drawable* icon, const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;

        // The box's text as drawComboBox draws it, with the mouse state given
        // rather than read from the box.
        void drawBoxText (juce::Graphics& g, juce::ComboBox& box, int width, int height,
                          int buttonX, int buttonY, bool mouseOver, bool mouseDown, bool bold);

        juce::Rectangle<int> lastBoxArea;
        juce::Colour boxTextColour;
        juce::Colour popupBackgroundColour;
        juce::Colour itemTextColour;
        juce::Colour tickedItemTextColour;
        juce::Colour tickedItemBackgroundColour;
        juce::Colour highlightedItemBackgroundColour;

    protected:
        WhiteComboBoxLookAndFeel (juce::Colour boxText, juce::Colour itemText);

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WhiteComboBoxLookAndFeel)
    };
}

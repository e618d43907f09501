/*
 * Draws a combo box as centred upper-cased text and its pop-up menu as flat rows with rounded
 * bars. Painting the box comes first: drawBoxText stores the box's area in lastBoxArea, and the
 * menu's font height and text indent are computed from it. Until the box has been painted that
 * area is empty, so both are computed as zero.
 */
#include "WhiteComboBoxLookAndFeel.h"
#include "SkinFonts.h"

namespace Brevant
{
    // An alpha of 51 out of 255 makes both bars 20% opaque, so the menu background shows through.
    WhiteComboBoxLookAndFeel::WhiteComboBoxLookAndFeel (juce::Colour boxText, juce::Colour itemText)
        : boxTextColour (boxText),
          popupBackgroundColour (juce::Colour (0xfff5f5f5)),
          itemTextColour (itemText),
          tickedItemTextColour (itemText),
          tickedItemBackgroundColour (juce::Colours::blue.withAlpha ((juce::uint8) 51)),
          highlightedItemBackgroundColour (juce::Colours::blue.withAlpha ((juce::uint8) 51))
    {
    }

    WhiteComboBoxLookAndFeel::~WhiteComboBoxLookAndFeel() = default;

    void WhiteComboBoxLookAndFeel::drawBoxText (juce::Graphics& g, juce::ComboBox& box, int width, int height,
                                                int buttonX, int buttonY, bool mouseOver, bool mouseDown, bool bold)
    {
        // The label never gets a size, so its right edge is 0 and this is the whole box.
        lastBoxArea = { buttonX, buttonY, width, height };

        g.setFont (SkinFonts::verdana (static_cast<float> (height * 0.7),
                                       bold ? juce::Font::bold : juce::Font::plain));

        // Both tests below start from boxTextColour, so the alphas do not multiply; a pressed box
        // takes 230 even while the mouse is over it.
        auto colour = boxTextColour;

        if (mouseOver)
            colour = boxTextColour.withAlpha ((juce::uint8) 128);

        if (mouseDown)
            colour = boxTextColour.withAlpha ((juce::uint8) 230);

        g.setColour (colour);

        auto text = box.getText();

        // The placeholder is only painted; the box's own text stays empty.
        if (text.isEmpty())
            text = "Default";

        g.drawText (text.toUpperCase(), lastBoxArea.toFloat(), juce::Justification::centred, true);
    }

    // The base class would give the label bounds and a font here. Leaving its size alone keeps it
    // invisible, and drawBoxText relies on that.
    void WhiteComboBoxLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
    {
        if (label.getJustificationType() != juce::Justification::right)
        {
            label.setJustificationType (juce::Justification::right);
            label.repaint();
        }

        // Both text updates are silent, so a layout pass does not reach listeners as a new choice.
        label.setText (box.getText(), juce::dontSendNotification);

        // Re-selects the first item carrying the box's text, or keeps the text alone.
        box.setText (box.getText(), juce::dontSendNotification);
    }

    void WhiteComboBoxLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
    {
        g.setColour (popupBackgroundColour);
        g.fillRect (0, 0, width, height);
    }

    void WhiteComboBoxLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                      bool, bool, bool isHighlighted, bool isTicked, bool,
                                                      const juce::String& text, const juce::String&,
                                                      const juce::Drawable*, const juce::Colour*)
    {
        g.setFont (getPopupMenuFont());

        const auto indent = static_cast<int> (lastBoxArea.getWidth() * 0.1);

        g.setColour (itemTextColour);

        // The inset is 2.5% at each side: a 200 by 20 row gets a bar 190 wide with a corner size
        // of 3.
        const auto bar = area.reduced (static_cast<int> (0.025 * area.getWidth()), 0).toFloat();
        const auto cornerSize = static_cast<float> (0.15 * area.getHeight());

        // The tick wins over the highlight, so a row gets one bar at most.
        if (isTicked)
        {
            g.setColour (tickedItemBackgroundColour);
            g.fillRoundedRectangle (bar, cornerSize);
            g.setColour (tickedItemTextColour);
        }
        else if (isHighlighted)
        {
            g.setColour (highlightedItemBackgroundColour);
            g.fillRoundedRectangle (bar, cornerSize);
            g.setColour (itemTextColour);
        }

        g.drawText (text, juce::Rectangle<int> (indent, area.getY(), area.getWidth(), area.getHeight()),
                    juce::Justification::centredLeft, true);
    }

    // Rounds down where drawBoxText keeps the fraction: a box 25 high gives 17 here and 17.5
    // there.
    juce::Font WhiteComboBoxLookAndFeel::getPopupMenuFont()
    {
        // Sizes the items too: the box's label has no height to offer.
        return SkinFonts::verdana (static_cast<float> (static_cast<int> (lastBoxArea.getHeight() * 0.7)),
                                   juce::Font::plain);
    }
}

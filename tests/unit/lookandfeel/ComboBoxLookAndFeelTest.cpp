/*
 * Checks the combo box looks for the preset list and the LENGTH box: default colours, box text,
 * selection after a resize, and the popup menu. BoxFixture ties a real juce::ComboBox to the look
 * under test. Box text is compared pixel by pixel with referenceText, while fonts and menu items
 * are read from the calls kept by RecordingContext. Painting a box stores its area in lastBoxArea,
 * and the menu's font size and text indent follow the box painted last, so a box has to be painted
 * before menu measurements mean anything.
 */
#include "LookAndFeelTestSupport.h"

#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_WhiteComboBoxLength.h"
#include "lookandfeel/SkinFonts.h"

#include <gtest/gtest.h>

using namespace LookAndFeelTests;

namespace
{
    // The box keeps a reference to its sibling member, so the order of the two matters: members
    // are destroyed in reverse, which removes the box before the look-and-feel it uses.
    template <typename LookAndFeel>
    struct BoxFixture
    {
        LookAndFeel lookAndFeel;
        juce::ComboBox box;

        BoxFixture (int width = 200, int height = 20)
        {
            // The look is set before the size, so that the first resize already places the label
            // through it.
            box.setLookAndFeel (&lookAndFeel);
            box.setBounds (0, 0, width, height);
        }

        // Runs ahead of the members' own destructors, so the link is gone before either object is.
        ~BoxFixture()   { box.setLookAndFeel (nullptr); }
    };

    // Draws the expected box text. Callers pass it already upper-cased and with the final alpha in
    // the colour, since nothing is adjusted here.
    juce::Image referenceText (int width, int height, const juce::String& text, juce::Colour colour, bool bold)
    {
        return render (width, height, [&] (juce::Graphics& g)
        {
            // The font height is 0.7 of the box height: 20 gives 14, 24 gives 16.8 and 30 gives
            // 21.
            g.setFont (Brevant::SkinFonts::verdana ((float) (height * 0.7), bold ? juce::Font::bold : juce::Font::plain));
            g.setColour (colour);
            g.drawText (text, juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), juce::Justification::centred, true);
        });
    }

    // Calls drawBoxText directly, which allows flag pairs such as down without over. The bold flag
    // comes from the caller and has to match the one given to referenceText.
    template <typename LookAndFeel>
    juce::Image drawBox (BoxFixture<LookAndFeel>& fixture, bool over, bool down, bool bold)
    {
        const auto w = fixture.box.getWidth();
        const auto h = fixture.box.getHeight();
        return render (w, h, [&] (juce::Graphics& g) { fixture.lookAndFeel.drawBoxText (g, fixture.box, w, h, 0, 0, over, down, bold); });
    }
}

TEST (ComboBoxLookAndFeel, DefaultColours)
{
    Brevant::Combobox_white_lnf presetList;
    EXPECT_EQ (presetList.lastBoxArea, juce::Rectangle<int>());
    // ARGB puts alpha first: 0xb2 is 178 of 255, so the default box text is partly transparent,
    // while the 0xff menu colours are opaque.
    EXPECT_EQ (presetList.boxTextColour.getARGB(), 0xb2f5f5f5u);
    EXPECT_EQ (presetList.popupBackgroundColour.getARGB(), 0xfff5f5f5u);
    EXPECT_EQ (presetList.itemTextColour.getARGB(), 0xff262626u);
    EXPECT_EQ (presetList.tickedItemTextColour.getARGB(), 0xff262626u);
    EXPECT_EQ (presetList.tickedItemBackgroundColour.getARGB(), 0x330000ffu);
    EXPECT_EQ (presetList.highlightedItemBackgroundColour.getARGB(), 0x330000ffu);

    Brevant::LNF_WhiteComboBoxLength length;
    EXPECT_EQ (length.lastBoxArea, juce::Rectangle<int>());
    // Alpha 0x80 is 128, the idle value that TextColourPerMouseState expects for this box.
    EXPECT_EQ (length.boxTextColour.getARGB(), 0x80202020u);
    EXPECT_EQ (length.popupBackgroundColour.getARGB(), 0xfff5f5f5u);
    EXPECT_EQ (length.itemTextColour.getARGB(), 0xff303030u);
    EXPECT_EQ (length.tickedItemTextColour.getARGB(), 0xff303030u);
    EXPECT_EQ (length.tickedItemBackgroundColour.getARGB(), 0x330000ffu);
    EXPECT_EQ (length.highlightedItemBackgroundColour.getARGB(), 0x330000ffu);
}

TEST (ComboBoxLookAndFeel, BoxShowsItsTextUpperCasedOrDefault)
{
    BoxFixture<Brevant::Combobox_white_lnf> fixture (180, 24);
    fixture.lookAndFeel.boxTextColour = juce::Colour (0x99000000);
    // JUCE draws this prompt in a separate look-and-feel call after the box itself. If it
    // appeared, its extra pixels would break the match with DEFAULT alone.
    fixture.box.setTextWhenNothingSelected ("never shown");

    // Through the box's own paint: nothing but the text, not even for an empty box.
    auto painted = render (180, 24, [&] (juce::Graphics& g) { fixture.box.paintEntireComponent (g, true); });
    EXPECT_EQ (countDifferentPixels (painted, referenceText (180, 24, "DEFAULT", juce::Colour (0x99000000), true)), 0);
    // Painting is what fills lastBoxArea; it is empty in a new object.
    EXPECT_EQ (fixture.lookAndFeel.lastBoxArea, juce::Rectangle<int> (0, 0, 180, 24));

    fixture.box.addItem ("Dark pad 02", 1);
    fixture.box.setSelectedId (1, juce::dontSendNotification);
    painted = render (180, 24, [&] (juce::Graphics& g) { fixture.box.paintEntireComponent (g, true); });
    EXPECT_EQ (countDifferentPixels (painted, referenceText (180, 24, "DARK PAD 02", juce::Colour (0x99000000), true)), 0);
    // Upper-casing happens in the drawing only. The stored text keeps its case, and the
    // reselection on resize works from that text.
    EXPECT_EQ (fixture.box.getText(), juce::String ("Dark pad 02"));
}

TEST (ComboBoxLookAndFeel, TextColourPerMouseState)
{
    // alpha is a juce::uint8 so that withAlpha takes its 0 to 255 overload and not the float one,
    // which expects 0 to 1.
    struct ColourCase { bool over, down; juce::uint8 alpha; };

    // The preset list as the preset bar colours it, then the LENGTH box with its default.
    BoxFixture<Brevant::Combobox_white_lnf> presetList;
    presetList.lookAndFeel.boxTextColour = juce::Colour (0x99000000);
    presetList.box.addItem ("init", 1);
    presetList.box.setSelectedId (1, juce::dontSendNotification);

    // Idle keeps the alpha of boxTextColour, 0x99 or 153. Hover replaces it with 128 and pressed
    // with 230, and pressed wins with or without hover.
    for (const auto& c : { ColourCase { false, false, 153 }, ColourCase { true, false, 128 },
                           ColourCase { true, true, 230 }, ColourCase { false, true, 230 } })
    {
        SCOPED_TRACE (juce::String ((int) c.over) + juce::String ((int) c.down));
        EXPECT_EQ (countDifferentPixels (drawBox (presetList, c.over, c.down, true),
                                         referenceText (200, 20, "INIT", juce::Colours::black.withAlpha (c.alpha), true)), 0);
    }

    BoxFixture<Brevant::LNF_WhiteComboBoxLength> length;
    length.box.addItem ("16 steps", 1);
    length.box.setSelectedId (1, juce::dontSendNotification);

    // The default alpha is already 128, so idle and hover look the same here; only pressed changes
    // the text, and the 0x202020 part stays in every row.
    for (const auto& c : { ColourCase { false, false, 128 }, ColourCase { true, false, 128 }, ColourCase { true, true, 230 } })
    {
        SCOPED_TRACE (juce::String ((int) c.over) + juce::String ((int) c.down));
        EXPECT_EQ (countDifferentPixels (drawBox (length, c.over, c.down, false),
                                         referenceText (200, 20, "16 STEPS", juce::Colour (0xff202020).withAlpha (c.alpha), false)), 0);
    }
}

TEST (ComboBoxLookAndFeel, PresetListIsBoldAndLengthBoxPlainInVerdanaAtSevenTenths)
{
    BoxFixture<Brevant::Combobox_white_lnf> presetList (200, 30);
    BoxFixture<Brevant::LNF_WhiteComboBoxLength> length (200, 30);

    // The fixtures are different template types, but their boxes are both juce::ComboBox, so one
    // loop serves them.
    for (auto* box : { &presetList.box, &length.box })
    {
        RecordingContext recorder;
        {
            juce::Graphics g (recorder);
            box->paintEntireComponent (g, true);
        }

        ASSERT_FALSE (recorder.glyphs.empty());
        EXPECT_TRUE (recorder.fills.empty());
        EXPECT_TRUE (recorder.images.empty());
        const auto& font = recorder.glyphs[0].font;
        EXPECT_EQ (font.getTypefaceName(), Brevant::SkinFonts::getVerdanaFamily());
        EXPECT_FLOAT_EQ (font.getHeight(), 21.0f);
        // The address tells which box this round paints; only the preset list may be bold.
        EXPECT_EQ (font.isBold(), box == &presetList.box);
    }

    // The LENGTH box's hidden label carries the bold font too.
    juce::Label* label = nullptr;
    // ComboBox does not expose its label, so it is searched for among the children. The pointer
    // stays null if there is none, which the assertion catches before it is used.
    for (auto* child : length.box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;

    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->getFont().isBold());
    EXPECT_EQ (label->getFont().getTypefaceName(), Brevant::SkinFonts::getVerdanaFamily());
}

TEST (ComboBoxLookAndFeel, LabelStaysWithoutSizeAndAResizeSelectsTheFirstItemWithTheText)
{
    BoxFixture<Brevant::Combobox_white_lnf> fixture;
    fixture.box.addItem ("A", 1);
    fixture.box.addItem ("B", 2);
    // Items 2 and 3 share a text on purpose, so that a lookup by text cannot tell them apart.
    fixture.box.addItem ("B", 3);
    fixture.box.setSelectedId (3, juce::dontSendNotification);

    int changes = 0;
    fixture.box.onChange = [&] { ++changes; };

    // The resize selects again by the shown text. That is "B", whose first item has id 2, so the
    // selection moves from 3 to 2, and onChange must not hear of it.
    fixture.box.setSize (150, 22);

    EXPECT_EQ (fixture.box.getSelectedId(), 2);
    EXPECT_EQ (changes, 0);

    juce::Label* label = nullptr;
    for (auto* child : fixture.box.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (child))
            label = l;

    ASSERT_NE (label, nullptr);
    // With no area the label cannot paint its text over the text drawn by the look, yet it still
    // holds the string that getText returns.
    EXPECT_TRUE (label->getBounds().isEmpty());
    EXPECT_EQ (label->getJustificationType(), juce::Justification::right);
    EXPECT_EQ (label->getText(), juce::String ("B"));

    // A text no item carries clears the selection and keeps the text.
    fixture.box.setText ("Zzz", juce::dontSendNotification);
    // The width has to differ from 150, because JUCE calls resized only when the size changes.
    fixture.box.setSize (160, 22);
    EXPECT_EQ (fixture.box.getSelectedId(), 0);
    EXPECT_EQ (fixture.box.getText(), juce::String ("Zzz"));
}

TEST (ComboBoxLookAndFeel, MenuIsAFlatSheet)
{
    Brevant::Combobox_white_lnf lookAndFeel;
    // Differs from the default, which shows that the member is read at paint time.
    lookAndFeel.popupBackgroundColour = juce::Colour (0xffdee4e4);

    RecordingContext recorder;
    {
        juce::Graphics g (recorder);
        lookAndFeel.drawPopupMenuBackground (g, 240, 300);
    }

    ASSERT_EQ (recorder.fills.size(), 1u);
    EXPECT_EQ (recorder.fills[0].bounds, juce::Rectangle<float> (0.0f, 0.0f, 240.0f, 300.0f));
    EXPECT_EQ (recorder.fills[0].colour, juce::Colour (0xffdee4e4));
}

TEST (ComboBoxLookAndFeel, MenuItemsSitOnRoundedBarsWithTextIndentedByATenthOfTheBox)
{
    // The box last painted at 200 x 20: items in Verdana 14, text from x = 20.
    Brevant::Combobox_white_lnf lookAndFeel;
    lookAndFeel.tickedItemBackgroundColour = juce::Colour (0xff303030);
    lookAndFeel.tickedItemTextColour = juce::Colour (0xffdee4e4);
    lookAndFeel.highlightedItemBackgroundColour = juce::Colour (0xffd4dada);

    juce::ComboBox box;
    box.setSize (200, 20);
    {
        // The image is thrown away; the paint is needed only for the box area it leaves in the
        // look.
        auto ignored = blankImage (200, 20);
        juce::Graphics g (ignored);
        lookAndFeel.drawComboBox (g, 200, 20, false, 0, 0, 200, 20, box);
    }
    EXPECT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 14.0f);

    // The box's label offers no item height, so each item is sized from the font.
    int idealWidth = 0, idealHeight = 0;
    // The resulting height of 18 is the item height used in the drawing calls below.
    lookAndFeel.getIdealPopupMenuItemSize ("Pads", false, 0, idealWidth, idealHeight);
    EXPECT_EQ (idealHeight, 18);

    struct ItemCase
    {
        const char* what;
        bool separator, active, highlighted, ticked, subMenu;
        std::optional<juce::Colour> bar;
        juce::Colour text;
    };

    // Ticked beats highlighted, as the fourth row shows in both bar and text colour. Highlighting
    // alone changes the bar and leaves the text colour as it was. Disabled and separator rows are
    // drawn like a plain item.
    const ItemCase cases[] {
        { "plain",                false, true,  false, false, false, std::nullopt,            juce::Colour (0xff262626) },
        { "highlighted",          false, true,  true,  false, false, juce::Colour (0xffd4dada), juce::Colour (0xff262626) },
        { "ticked",               false, true,  false, true,  false, juce::Colour (0xff303030), juce::Colour (0xffdee4e4) },
        { "ticked, highlighted",  false, true,  true,  true,  false, juce::Colour (0xff303030), juce::Colour (0xffdee4e4) },
        { "disabled",             false, false, false, false, false, std::nullopt,            juce::Colour (0xff262626) },
        { "separator, sub-menu",  true,  true,  false, false, true,  std::nullopt,            juce::Colour (0xff262626) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        RecordingContext recorder;
        {
            juce::Graphics g (recorder);
            // JUCE can hand over a text colour per item. Red matches no expected colour, so the
            // check on the glyph colour fails if the look uses it.
            const juce::Colour argumentColour (juce::Colours::red);
            lookAndFeel.drawPopupMenuItem (g, { 0, 0, 300, 18 }, c.separator, c.active, c.highlighted, c.ticked,
                                           c.subMenu, "Pads", "Ctrl+P", nullptr, &argumentColour);
        }

        // Narrowed by the whole part of 7.5 on each side; corners 0.15 x 18.
        if (c.bar.has_value())
        {
            ASSERT_EQ (recorder.fills.size(), 1u);
            // 7.5 is cut to 7, so the bar starts at x = 7 and is 300 - 2 x 7 = 286 wide.
            EXPECT_EQ (recorder.fills[0].bounds, juce::Rectangle<float> (7.0f, 0.0f, 286.0f, 18.0f));
            EXPECT_EQ (recorder.fills[0].colour, *c.bar);
        }
        else
        {
            EXPECT_TRUE (recorder.fills.empty());
        }

        // Only the item's text: no shortcut, tick, arrow or separator line.
        ASSERT_EQ (recorder.glyphs.size(), 4u);
        // A tenth of the painted box's width of 200, not of the item's 300.
        EXPECT_FLOAT_EQ (recorder.glyphs[0].position.x, 20.0f);
        EXPECT_EQ (recorder.glyphs[0].colour, c.text);
        EXPECT_FLOAT_EQ (recorder.glyphs[0].font.getHeight(), 14.0f);
        EXPECT_FALSE (recorder.glyphs[0].font.isBold());
        EXPECT_EQ (recorder.glyphs[0].font.getTypefaceName(), Brevant::SkinFonts::getVerdanaFamily());
    }
}

TEST (ComboBoxLookAndFeel, BarCornersAreRounded)
{
    // The bar's corner pixels stay clear while its middle is filled.
    Brevant::LNF_WhiteComboBoxLength lookAndFeel;
    // Nothing else can mark the image, since the item's text is empty. Narrowing by a fortieth as
    // above gives 2.5, cut to 2, so the bar runs from x = 2 to 98, with corners of 0.15 x 40 = 6.
    lookAndFeel.tickedItemBackgroundColour = juce::Colours::black;

    const auto drawn = render (100, 40, [&] (juce::Graphics& g)
    {
        lookAndFeel.drawPopupMenuItem (g, { 0, 0, 100, 40 }, false, true, false, true, false, {}, {}, nullptr, nullptr);
    });

    EXPECT_EQ (drawn.getPixelAt (50, 20), juce::Colours::black);
    // Inside the bar's rectangle but cut off by the rounded corner.
    EXPECT_EQ (drawn.getPixelAt (2, 0).getAlpha(), 0);
    EXPECT_EQ (drawn.getPixelAt (1, 20).getAlpha(), 0);   // outside the bar
    EXPECT_EQ (drawn.getPixelAt (3, 20), juce::Colours::black);
}

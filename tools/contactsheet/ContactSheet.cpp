// Renders every look-and-feel in each of its states onto one labelled PNG.
// Usage: molv_contactsheet OUTPUT.png [scale]   (scale 1 to 4, default 2)

#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_BoundLinearWhiteSequenceSlider.h"
#include "lookandfeel/LNF_BoundRotaryWhiteADSRSlider.h"
#include "lookandfeel/LNF_WhiteComboBoxLength.h"
#include "lookandfeel/LNF_WhitePresetButton.h"
#include "lookandfeel/LNF_WhiteSliderGeneric.h"
#include "lookandfeel/LNF_WhiteSliderIO.h"
#include "lookandfeel/LNF_WhiteSliderPan.h"
#include "lookandfeel/LNF_WhiteSliderSync.h"
#include "lookandfeel/LNF_WhiteTextButtonFilterMode.h"
#include "lookandfeel/LNF_WhiteTextButtonGate.h"
#include "lookandfeel/LNF_WhiteTextButtonGeneric.h"
#include "lookandfeel/LNF_WhiteTextButtonQob.h"
#include "lookandfeel/LNF_WhiteTextButtonReverse.h"
#include "lookandfeel/LNF_WhiteTextButtonSoftClip.h"
#include "lookandfeel/SkinFonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
    // All these lengths are in unscaled sheet units. The scale is applied once, in Sheet::render,
    // so a width of 1280 becomes 2560 pixels at scale 2.
    constexpr int sheetWidth = 1280;
    constexpr int margin = 16;
    constexpr int gap = 14;
    constexpr int captionHeight = 26;
    constexpr int titleHeight = 28;

    const juce::Colour sheetColour (0xffc9cdcd);
    const juce::Colour panelColour (0xffe4e8e8);   // close to the editor's light panel
    const juce::Colour captionColour (0xff202020);

    using Painter = std::function<void (juce::Graphics&)>;

    // A cell stores how to paint and not a finished picture. The painter runs later, in
    // Sheet::render, so whatever it refers to must still exist then.
    struct Cell
    {
        juce::String caption;
        juce::Rectangle<int> area;   // the widget's own area on the sheet
        Painter paint;
        juce::Colour background;
    };

    // y is the top of a band titleHeight tall, in the same unscaled units as the cells.
    struct Title
    {
        juce::String text;
        int y;
    };

    // Lays the cells out in rows, left to right, a section title above each group.
    class Sheet
    {
    public:
        // Closing the open row first puts the title below the tallest cell so far and its caption.
        void section (const juce::String& text)
        {
            newRow();
            titles.push_back ({ text, y });
            y += titleHeight;
        }

        void newRow()
        {
            // x moves past the margin only when a cell is added, so repeated calls leave no blank
            // rows. A row whose tallest cell is 63 moves y down by 63 + 26 + 14 = 103.
            if (x > margin)
                y += rowHeight + captionHeight + gap;

            x = margin;
            rowHeight = 0;
        }

        // Places a cell at the current position and moves right. The cell takes at least 70 units
        // so that narrow widgets leave room for a caption; a 26-wide pan slider is centred in it,
        // (70 - 26) / 2 = 22 units from its left edge.
        void add (const juce::String& caption, int width, int height, Painter paint, juce::Colour background = panelColour)
        {
            const auto cellWidth = juce::jmax (width, 70);

            // The x > margin test lets a cell wider than the sheet stand alone in its row. With
            // 580-wide cells the second starts at 16 + 580 + 14 = 610 and ends at 1190, within the
            // limit of 1264; the third would start at 1204 and so wraps.
            if (x > margin && x + cellWidth > sheetWidth - margin)
                newRow();

            cells.push_back ({ caption, { x + (cellWidth - width) / 2, y, width, height }, std::move (paint), background });
            x += cellWidth + gap;
            // Cells share their top edge, and the tallest one decides where the next row begins.
            rowHeight = juce::jmax (rowHeight, height);
        }

        juce::Image render (float scale)
        {
            // Closes the last row so that y lies below its captions; the image height is taken
            // from y right after.
            newRow();
            const auto height = y + margin;
            juce::Image image (juce::Image::RGB, juce::roundToInt ((float) sheetWidth * scale), juce::roundToInt ((float) height * scale), true);
            juce::Graphics g (image);
            // The transform lets every drawing call below use unscaled units, while widgets paint
            // at the final resolution and are not enlarged afterwards.
            g.addTransform (juce::AffineTransform::scale (scale));
            g.fillAll (sheetColour);

            for (const auto& title : titles)
            {
                g.setColour (captionColour);
                g.setFont (juce::Font (17.0f, juce::Font::bold));
                g.drawText (title.text, margin, title.y, sheetWidth - 2 * margin, titleHeight - 6, juce::Justification::bottomLeft);
                g.setColour (captionColour.withAlpha (0.3f));
                g.fillRect (margin, title.y + titleHeight - 4, sheetWidth - 2 * margin, 1);
            }

            for (const auto& cell : cells)
            {
                // The frame reaches 3 units past the widget on every side and is painted first, so
                // the widget covers it and its outline stays visible around the edge.
                const auto frame = cell.area.expanded (3);
                g.setColour (cell.background);
                g.fillRect (frame);
                g.setColour (juce::Colours::black.withAlpha (0.12f));
                g.drawRect (frame);

                {
                    // Restores the origin and clip at the end of the block; otherwise the caption
                    // and all later cells would be shifted and cut off.
                    juce::Graphics::ScopedSaveState state (g);
                    // Widgets paint from (0, 0), so the origin moves to the cell's corner. The
                    // clip set next keeps a painter from drawing over its neighbours.
                    g.setOrigin (cell.area.getPosition());
                    g.reduceClipRegion (0, 0, cell.area.getWidth(), cell.area.getHeight());

                    // Pictures are drawn at the context's opacity; a window starts each
                    // paint opaque, and so does every cell.
                    g.setColour (juce::Colours::black);
                    cell.paint (g);
                }

                g.setColour (captionColour);
                g.setFont (juce::Font (11.0f));
                // The caption may reach 30 units past the widget on both sides, so one under a
                // 26-wide slider has 86 units and up to two lines.
                g.drawFittedText (cell.caption, cell.area.getX() - 30, cell.area.getBottom() + 4,
                                  cell.area.getWidth() + 60, captionHeight - 4, juce::Justification::centredTop, 2);
            }

            return image;
        }

    private:
        std::vector<Cell> cells;
        std::vector<Title> titles;
        int x = margin;
        int y = margin;
        int rowHeight = 0;
    };

    //==============================================================================
    // Keeps the widgets and their look-and-feels alive until the sheet is drawn.
    struct Keep
    {
        std::vector<std::unique_ptr<juce::LookAndFeel>> looks;
        std::vector<std::unique_ptr<juce::Component>> widgets;

        // A look-and-feel must not be destroyed while a component still uses it. The widgets are
        // therefore detached and deleted here, before the members, and with them the looks, are
        // destroyed.
        ~Keep()
        {
            for (auto& widget : widgets)
                widget->setLookAndFeel (nullptr);

            widgets.clear();
        }

        // Creates a look-and-feel owned by Keep. Each one is a separate heap object, so the
        // returned reference stays valid when the vector grows.
        template <typename LookAndFeel>
        LookAndFeel& look()
        {
            looks.push_back (std::make_unique<LookAndFeel>());
            return *static_cast<LookAndFeel*> (looks.back().get());
        }

        // Creates a widget owned by Keep and passes the extra arguments to its constructor. The
        // size is set before the look-and-feel, and the look-and-feel must belong to the same Keep
        // or outlive it.
        template <typename Widget, typename... Args>
        Widget& widget (juce::LookAndFeel& lookAndFeel, int width, int height, Args&&... args)
        {
            auto owned = std::make_unique<Widget> (std::forward<Args> (args)...);
            auto& w = *owned;
            w.setBounds (0, 0, width, height);
            w.setLookAndFeel (&lookAndFeel);
            widgets.push_back (std::move (owned));
            return w;
        }
    };

    // The painter holds a reference to the component and not a copy, so the Keep that owns it must
    // live until the sheet is rendered. Child components, such as a slider's value box, are
    // painted too.
    Painter paintOf (juce::Component& component)
    {
        return [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); };
    }

    enum class Mouse { none, over, down };

    // The resting state adds nothing, so its caption is just the widget's name.
    const char* mouseName (Mouse m)   { return m == Mouse::none ? "" : m == Mouse::over ? ", over" : ", pressed"; }

    // Makes a button frozen in one state. Mouse state and toggle state are set directly, so no
    // real pointer is involved, and each combination needs a button of its own because painting
    // happens later.
    void addButton (Sheet& sheet, Keep& keep, juce::LookAndFeel& lookAndFeel, const juce::String& caption,
                    int width, int height, bool on, Mouse mouse)
    {
        auto& button = keep.widget<juce::TextButton> (lookAndFeel, width, height, "caption");
        button.setToggleState (on, juce::dontSendNotification);
        button.setState (mouse == Mouse::none ? juce::Button::buttonNormal
                         : mouse == Mouse::over ? juce::Button::buttonOver : juce::Button::buttonDown);
        sheet.add (caption + mouseName (mouse), width, height, paintOf (button));
    }

    // Adds six cells: off, then on, each at rest, under the mouse and pressed. One look-and-feel
    // serves all six, since the differences are held by the buttons.
    template <typename LookAndFeel>
    void addToggleFamily (Sheet& sheet, Keep& keep, const juce::String& name, int width, int height)
    {
        auto& lookAndFeel = keep.look<LookAndFeel>();

        for (const auto on : { false, true })
            for (const auto mouse : { Mouse::none, Mouse::over, Mouse::down })
                addButton (sheet, keep, lookAndFeel, name + (on ? " on" : " off"), width, height, on, mouse);
    }

    juce::Slider& makeSlider (Keep& keep, juce::LookAndFeel& lookAndFeel, int width, int height,
                              juce::Slider::SliderStyle style, double minimum, double maximum, double interval, double value,
                              juce::Slider::TextEntryBoxPosition textBox = juce::Slider::NoTextBox)
    {
        auto& slider = keep.widget<juce::Slider> (lookAndFeel, width, height);
        slider.setSliderStyle (style);
        slider.setTextBoxStyle (textBox, false, 50, 20);
        slider.setRange (minimum, maximum, interval);
        // The value has to follow the range, because a slider limits its value to the range it has
        // at that moment. A pan of -1 set before the range -1 to 1 would be raised to the default
        // minimum of 0.
        slider.setValue (value, juce::dontSendNotification);

        // The value box is made when the look-and-feel is set; remake it at the final size.
        slider.setLookAndFeel (nullptr);
        // Setting the same look-and-feel again would do nothing, which is why it is removed first;
        // the change back makes the slider rebuild its box.
        slider.setLookAndFeel (&lookAndFeel);
        return slider;
    }

    //==============================================================================
    void addButtons (Sheet& sheet, Keep& keep)
    {
        sheet.section ("Buttons: FILTER_MODE, SOFTCLIP, REVERSE_MODE, BYPASS");
        addToggleFamily<Brevant::LNF_WhiteTextButtonFilterMode> (sheet, keep, "filter", 68, 33);
        // Six cells take 6 * (70 + 14) = 504 units, so without this break the next family would
        // continue on the same row.
        sheet.newRow();
        addToggleFamily<Brevant::LNF_WhiteTextButtonSoftClip> (sheet, keep, "soft clip", 50, 28);
        sheet.newRow();
        addToggleFamily<Brevant::LNF_WhiteTextButtonReverse> (sheet, keep, "reverse", 40, 39);
        sheet.newRow();
        addToggleFamily<Brevant::LNF_WhiteTextButtonQob> (sheet, keep, "bypass", 63, 63);

        sheet.section ("Amplitude steps (gateState 0 off, 1 on, 2 playing, 3 beyond the length, 4 nothing)");

        // Five states by three mouse states give 15 cells. The last starts at 16 + 14 * 84 = 1192
        // and ends at 1262, just inside the limit of 1264, so all of them share one row.
        for (const auto state : { 0, 1, 2, 3, 4 })
        {
            for (const auto mouse : { Mouse::none, Mouse::over, Mouse::down })
            {
                // gateState belongs to the look-and-feel, and nothing is painted until the whole
                // sheet is laid out. With a shared object every cell would be painted with the
                // last state, 4.
                auto& lookAndFeel = keep.look<Brevant::LNF_WhiteTextButtonGate>();
                lookAndFeel.gateState = state;
                addButton (sheet, keep, lookAndFeel, "gate " + juce::String (state), 40, 40, state == 1, mouse);
            }
        }

        sheet.section ("Preset bar: save, previous (up), forward (down); thanks button (draws nothing)");

        // One row per kind of button: the two flags are copied into the look-and-feel, the sizes
        // into the button.
        struct PresetKind { const char* name; int isSave; int arrow; int width; int height; };

        for (const auto& kind : { PresetKind { "save", 1, 0, 41, 41 }, PresetKind { "up", 0, 1, 42, 24 }, PresetKind { "down", 0, 0, 42, 24 } })
        {
            for (const auto mouse : { Mouse::none, Mouse::over, Mouse::down })
            {
                // A new look-and-feel per cell, because the flags set on it must still hold when
                // the sheet is rendered.
                auto& lookAndFeel = keep.look<Brevant::LNF_WhitePresetButton>();
                lookAndFeel.isSaveButton = kind.isSave;
                lookAndFeel.arrowDirection = kind.arrow;
                addButton (sheet, keep, lookAndFeel, kind.name, kind.width, kind.height, false, mouse);
            }
        }

        // Both cells can share this one, as nothing on it is changed between them.
        auto& generic = keep.look<Brevant::LNF_WhiteTextButtonGeneric>();
        addButton (sheet, keep, generic, "thanks", 60, 20, false, Mouse::none);
        addButton (sheet, keep, generic, "thanks", 60, 20, false, Mouse::over);
    }

    void addLinearSliders (Sheet& sheet, Keep& keep)
    {
        sheet.section ("SYNC (0 free, 1 dotted, 2 trips, 3 straight) and pan steps (+1 to -1, then disabled)");
        // One look-and-feel is enough for the four sliders, because the value shown is held by
        // each slider.
        auto& sync = keep.look<Brevant::LNF_WhiteSliderSync>();

        for (int value = 0; value < 4; ++value)
            sheet.add ("sync " + juce::String (value), 98, 98,
                       paintOf (makeSlider (keep, sync, 98, 98, juce::Slider::LinearVertical, 0.0, 3.0, 1.0, value)));

        for (const auto value : { 1.0, 0.5, 0.0, -0.5, -1.0 })
        {
            auto& pan = keep.look<Brevant::LNF_WhiteSliderPan>();
            sheet.add ("pan " + juce::String (value), 26, 119,
                       paintOf (makeSlider (keep, pan, 26, 119, juce::Slider::LinearVertical, -1.0, 1.0, 0.0, value)));
        }

        for (const auto value : { 1.0, 0.0, -1.0 })
        {
            auto& pan = keep.look<Brevant::LNF_WhiteSliderPan>();
            // The flag sits on the look-and-feel, so these sliders cannot share one with the
            // enabled group above. The sliders themselves stay enabled here, unlike the knobs in
            // addKnobs.
            pan.disabledLook = true;
            sheet.add ("pan " + juce::String (value) + ", disabled", 26, 119,
                       paintOf (makeSlider (keep, pan, 26, 119, juce::Slider::LinearVertical, -1.0, 1.0, 0.0, value)));
        }

        sheet.section ("INPUT / OUTPUT level");
        auto& io = keep.look<Brevant::LNF_WhiteSliderIO>();

        for (const auto value : { 0.0, 0.25, 0.5, 0.75, 1.0 })
            sheet.add ("io " + juce::String (value), 120, 20,
                       paintOf (makeSlider (keep, io, 120, 20, juce::Slider::LinearHorizontal, 0.0, 1.0, 0.0, value)));

        sheet.section ("Sequence selector (values 0 to 7)");
        auto& sequence = keep.look<Brevant::LNF_BoundLinearWhiteSequenceSlider>();

        // Two of these sliders fit in a row, so the eight values fill four rows.
        for (int value = 0; value < 8; ++value)
            sheet.add ("sequence " + juce::String (value), 580, 26,
                       paintOf (makeSlider (keep, sequence, 580, 26, juce::Slider::LinearHorizontal, 0.0, 7.0, 1.0, value)));
    }

    void addKnobs (Sheet& sheet, Keep& keep)
    {
        sheet.section ("Knobs: colour 0 light grey, 1 blue, 2 red, disabled; envelope knobs with value box and open editor");

        // -1 stands for the disabled look and is not a colour index: jmax turns it into index 0,
        // and disabledLook becomes 1.
        for (const auto colour : { 0, 1, 2, -1 })
        {
            auto& knob = keep.look<Brevant::LNF_WhiteSliderGeneric>();
            knob.thumbColourIndex = juce::jmax (0, colour);
            knob.disabledLook = colour < 0 ? 1 : 0;

            for (const auto value : { 0.0, 0.5, 1.0 })
            {
                auto& slider = makeSlider (keep, knob, 60, 60, juce::Slider::RotaryHorizontalVerticalDrag, 0.0, 1.0, 0.0, value);
                // The disabled knob is switched off on the slider as well as through the
                // look-and-feel's flag.
                slider.setEnabled (colour >= 0);
                sheet.add ((colour < 0 ? juce::String ("disabled") : "colour " + juce::String (colour)) + " at " + juce::String (value),
                           60, 60, paintOf (slider));
            }
        }

        // The twelve knobs end at 16 + 11 * 84 + 70 = 1010, which would leave room for envelope
        // knobs beside them; the break keeps the two kinds apart.
        sheet.newRow();
        auto& adsr = keep.look<Brevant::LNF_BoundRotaryWhiteADSRSlider>();

        for (const auto value : { 0.0, 0.12345, 1.9999, 5.0, 10.0 })
            sheet.add ("envelope " + juce::String (value), 70, 90,
                       paintOf (makeSlider (keep, adsr, 70, 90, juce::Slider::RotaryHorizontalVerticalDrag, 0.0, 10.0, 0.0, value,
                                            juce::Slider::TextBoxBelow)));

        // The value box opened for typing.
        auto& editing = makeSlider (keep, adsr, 70, 90, juce::Slider::RotaryHorizontalVerticalDrag, 0.0, 10.0, 0.0, 2.5,
                                    juce::Slider::TextBoxBelow);

        // The slider offers no direct access to its value box, so it is found among the children
        // by its type, Label.
        for (auto* child : editing.getChildren())
        {
            if (auto* box = dynamic_cast<juce::Label*> (child))
            {
                box->showEditor();

                // The pointer is null when no editor is open. Passing false sends no change
                // message, so the box shows 1.25 while the slider keeps its value of 2.5.
                if (auto* editor = box->getCurrentTextEditor())
                    editor->setText ("1.25", false);
            }
        }

        sheet.add ("envelope, editing", 70, 90, paintOf (editing));
    }

    void addComboBoxes (Sheet& sheet, Keep& keep)
    {
        sheet.section ("Preset list and LENGTH box (at rest, under the mouse, pressed) and their open menus");

        auto& presetList = keep.look<Brevant::Combobox_white_lnf>();
        // Colours are written as alpha, red, green, blue: 0x99000000 is black at 153 / 255, or 60
        // percent, opacity.
        presetList.boxTextColour = juce::Colour (0x99000000);
        presetList.popupBackgroundColour = juce::Colour (0xffdee4e4);
        presetList.highlightedItemBackgroundColour = juce::Colour (0xffd4dada);
        presetList.tickedItemBackgroundColour = juce::Colour (0xff303030);
        presetList.tickedItemTextColour = juce::Colour (0xffdee4e4);

        auto& length = keep.look<Brevant::LNF_WhiteComboBoxLength>();
        length.popupBackgroundColour = juce::Colour (0xffdee4e4);
        length.highlightedItemBackgroundColour = juce::Colour (0xffd4dada);
        length.tickedItemBackgroundColour = juce::Colour (0xff303030);
        length.tickedItemTextColour = juce::Colour (0xffdee4e4);

        // The pointers refer to objects owned by Keep, so copies of this struct may be held by the
        // painters until the sheet is rendered.
        struct BoxKind { Brevant::WhiteComboBoxLookAndFeel* look; const char* name; int width; int height; const char* text; bool bold; };

        for (const auto& kind : { BoxKind { &presetList, "preset list", 220, 24, "Dark pulse 03", true },
                                  BoxKind { &presetList, "preset list, empty", 220, 24, "", true },
                                  BoxKind { &length, "length", 70, 20, "16", false } })
        {
            // One box serves three cells, because the mouse state is passed to drawBoxText as
            // arguments and is not read from the box.
            auto& box = keep.widget<juce::ComboBox> (*kind.look, kind.width, kind.height);

            // With an empty text no item is added and nothing is selected, which gives the empty
            // preset list.
            if (juce::String (kind.text).isNotEmpty())
            {
                box.addItem (kind.text, 1);
                box.setSelectedId (1, juce::dontSendNotification);
            }

            for (const auto mouse : { Mouse::none, Mouse::over, Mouse::down })
            {
                // The box is captured by reference because Keep owns it. kind and mouse are
                // copied, since these loop variables are gone when the painter runs.
                sheet.add (kind.name + juce::String (mouseName (mouse)), kind.width, kind.height,
                           [&box, kind, mouse] (juce::Graphics& g)
                           {
                               kind.look->drawBoxText (g, box, box.getWidth(), box.getHeight(), 0, 0,
                                                       mouse != Mouse::none, mouse == Mouse::down, kind.bold);
                           });
            }
        }

        sheet.newRow();

        struct MenuKind { Brevant::WhiteComboBoxLookAndFeel* look; const char* name; int boxWidth; int boxHeight; };

        for (const auto& menu : { MenuKind { &presetList, "preset menu", 220, 24 }, MenuKind { &length, "length menu", 70, 20 } })
        {
            const juce::StringArray items { "plain item", "highlighted item", "ticked item", "ticked and highlighted", "disabled item" };
            // The cast cuts the font height to a whole number before the factor 1.3 is applied.
            // For the 24-high preset box, 24 * 0.7 = 16.8 becomes 16, and 16 * 1.3 = 20.8 rounds
            // to 21.
            const auto itemHeight = juce::roundToInt ((float) (int) (menu.boxHeight * 0.7) * 1.3f);
            const auto width = 240;
            // The extra 8 units are 4 above the first item and 4 below the last. Five items of 21
            // give 5 * 21 + 8 = 113.
            const auto height = itemHeight * items.size() + 8;

            // Everything is captured by value, because the loop's variables no longer exist when
            // the painter runs.
            sheet.add (menu.name, width, height, [menu, items, itemHeight, width, height] (juce::Graphics& g)
            {
                // The box paints first: the menu takes its font and indent from it.
                juce::ComboBox box;
                box.setSize (menu.boxWidth, menu.boxHeight);
                // This picture is thrown away. The call to drawBoxText matters for what it leaves
                // in the look-and-feel, which the box cells above share and may have last used
                // with another box.
                auto scratch = juce::Image (juce::Image::ARGB, menu.boxWidth, menu.boxHeight, true);
                juce::Graphics boxGraphics (scratch);
                menu.look->drawBoxText (boxGraphics, box, menu.boxWidth, menu.boxHeight, 0, 0, false, false, false);

                menu.look->drawPopupMenuBackground (g, width, height);

                for (int i = 0; i < items.size(); ++i)
                {
                    // Each item starts again from the menu's own origin; without the saved state
                    // the offsets would add up from item to item.
                    juce::Graphics::ScopedSaveState state (g);
                    g.setOrigin ({ 0, 4 + i * itemHeight });
                    // The index picks the state to match the labels: 1 and 3 are highlighted, 2
                    // and 3 are ticked, and 4 is inactive. Item 3 therefore shows both marks
                    // together.
                    menu.look->drawPopupMenuItem (g, { 0, 0, width, itemHeight }, false, i != 4, i == 1 || i == 3, i == 2 || i == 3,
                                                  false, items[i], {}, nullptr, nullptr);
                }
            });
        }
    }
}

// Exit codes are 2 when the output name is missing, 1 when the file cannot be written and 0 on
// success.
int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: molv_contactsheet OUTPUT.png [scale 1-4, default 2]\n";
        return 2;
    }

    // Text that is not a number reads as 0 and is raised to 1; a value above 4 is lowered to 4.
    const auto scale = argc > 2 ? juce::jlimit (1.0f, 4.0f, juce::String (argv[2]).getFloatValue()) : 2.0f;

    // JUCE's GUI classes need this before the first component is made, and it has to outlive the
    // last one.
    juce::ScopedJuceInitialiser_GUI gui;
    juce::Image image;

    {
        // The block destroys the widgets before the file is written, while the image lives on
        // outside it. Keep is declared after Sheet and so goes first, which leaves the painters
        // with dangling references; they must not be called after render.
        Sheet sheet;
        Keep keep;
        addButtons (sheet, keep);
        addLinearSliders (sheet, keep);
        addKnobs (sheet, keep);
        addComboBoxes (sheet, keep);
        image = sheet.render (scale);
    }

    const auto output = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String (argv[1]));
    // FileOutputStream appends to an existing file, so an old sheet has to be removed or the new
    // PNG would be written after its data.
    output.deleteFile();
    juce::FileOutputStream stream (output);
    juce::PNGImageFormat png;

    // The stream is tested first, so nothing is encoded when the file could not be opened.
    if (! stream.openedOk() || ! png.writeImageToStream (image, stream))
    {
        std::cerr << "could not write " << output.getFullPathName() << "\n";
        return 1;
    }

    // The font families are printed because the text on the sheet depends on which fonts were
    // found on this machine.
    std::cout << output.getFullPathName() << "  (" << image.getWidth() << " x " << image.getHeight() << ", verdana: "
              << Brevant::SkinFonts::getVerdanaFamily() << ", arial: " << Brevant::SkinFonts::getArialFamily() << ")\n";
    return 0;
}

/*
 * Checks which skin picture each button look-and-feel under test paints for a given toggle and
 * mouse state. Most tests are tables: checkCases walks the rows, paintButton renders a real
 * juce::TextButton through its own paint path, and the result must match the expected picture
 * stretched over 48 x 30, or be blank. The last test records the draw calls instead, to see the
 * target area and the source image. Members that steer a look, such as gateState, are set on it
 * before painting.
 */
#include "LookAndFeelTestSupport.h"

#include "lookandfeel/LNF_WhitePresetButton.h"
#include "lookandfeel/LNF_WhiteTextButtonFilterMode.h"
#include "lookandfeel/LNF_WhiteTextButtonGate.h"
#include "lookandfeel/LNF_WhiteTextButtonGeneric.h"
#include "lookandfeel/LNF_WhiteTextButtonQob.h"
#include "lookandfeel/LNF_WhiteTextButtonReverse.h"
#include "lookandfeel/LNF_WhiteTextButtonSoftClip.h"

#include "MolvImages.h"

#include <gtest/gtest.h>

using namespace LookAndFeelTests;

namespace
{
    // paintButton turns this into a juce::Button state. A value that is neither none nor over ends
    // up as buttonDown there, so a new enumerator needs its own branch.
    enum class Mouse { none, over, down };

    // One table row, filled by position. GateCase and PresetCase nest it, so a moved or added
    // member touches their tables as well.
    struct ButtonCase
    {
        const char* what;
        bool on;
        Mouse mouse;
        std::optional<Brevant::SkinImage> expected;   // none: nothing drawn
    };

    // Paints the button as the framework does (background, then text), with a
    // caption that must never show.
    juce::Image paintButton (juce::LookAndFeel& lookAndFeel, const ButtonCase& c, int width = 48, int height = 30)
    {
        juce::TextButton button ("SC");
        button.setLookAndFeel (&lookAndFeel);
        button.setClickingTogglesState (true);
        // TextButton passes one of these to the background drawing, red when off and green when
        // on. A look that used the colour would leave red or green pixels and fail the comparison.
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
        button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::green);
        // checkCases builds its reference with the literal size 48 x 30, so the default arguments
        // have to stay equal to it.
        button.setBounds (0, 0, width, height);
        button.setToggleState (c.on, juce::dontSendNotification);
        // Sets the state without a mouse event. JUCE reports a pressed button as over and down at
        // once, so a look with a pressed picture has to test for down before it settles for the
        // hover picture.
        button.setState (c.mouse == Mouse::none ? juce::Button::buttonNormal
                         : c.mouse == Mouse::over ? juce::Button::buttonOver
                         : juce::Button::buttonDown);

        auto image = render (width, height, [&] (juce::Graphics& g) { button.paintEntireComponent (g, true); });
        button.setLookAndFeel (nullptr);
        return image;
    }

    // Rows share one look-and-feel object, so anything a paint leaves in it reaches the next row.
    // The checks are non-fatal, so one failing row does not hide the later ones.
    void checkCases (juce::LookAndFeel& lookAndFeel, const std::vector<ButtonCase>& cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            const auto drawn = paintButton (lookAndFeel, c);

            if (c.expected.has_value())
                EXPECT_EQ (countDifferentPixels (drawn, renderReference (48, 30, *c.expected, { 0.0f, 0.0f, 48.0f, 30.0f })), 0);
            else
                EXPECT_TRUE (isBlank (drawn));
        }
    }
}

// The toggle picks LpMode or HpMode and the mouse then picks plain or MouseOver. Pressed must give
// the hover picture, so rows three and six repeat the pictures of rows two and five.
TEST (ButtonLookAndFeel, FilterModeHasNoPressedPicture)
{
    Brevant::LNF_WhiteTextButtonFilterMode lookAndFeel;
    checkCases (lookAndFeel, {
        { "off",              false, Mouse::none, MOLV_SKIN_IMAGE (Molv_FilterMode_LpMode_png) },
        { "off, over",        false, Mouse::over, MOLV_SKIN_IMAGE (Molv_FilterMode_LpMode_MouseOver_png) },
        { "off, pressed",     false, Mouse::down, MOLV_SKIN_IMAGE (Molv_FilterMode_LpMode_MouseOver_png) },
        { "on",               true,  Mouse::none, MOLV_SKIN_IMAGE (Molv_FilterMode_HpMode_png) },
        { "on, over",         true,  Mouse::over, MOLV_SKIN_IMAGE (Molv_FilterMode_HpMode_MouseOver_png) },
        { "on, pressed",      true,  Mouse::down, MOLV_SKIN_IMAGE (Molv_FilterMode_HpMode_MouseOver_png) },
    });
}

TEST (ButtonLookAndFeel, SoftClipHasNoPressedPicture)
{
    Brevant::LNF_WhiteTextButtonSoftClip lookAndFeel;
    checkCases (lookAndFeel, {
        { "off",              false, Mouse::none, MOLV_SKIN_IMAGE (Molv_SoftClipButton_Off_png) },
        { "off, over",        false, Mouse::over, MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_Off_png) },
        { "off, pressed",     false, Mouse::down, MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_Off_png) },
        { "on",               true,  Mouse::none, MOLV_SKIN_IMAGE (Molv_SoftClipButton_On_png) },
        { "on, over",         true,  Mouse::over, MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_On_png) },
        { "on, pressed",      true,  Mouse::down, MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_On_png) },
    });
}

TEST (ButtonLookAndFeel, ReverseHasNoPressedPicture)
{
    Brevant::LNF_WhiteTextButtonReverse lookAndFeel;
    checkCases (lookAndFeel, {
        { "off",              false, Mouse::none, MOLV_SKIN_IMAGE (Molv_Reverse_Off_png) },
        { "off, over",        false, Mouse::over, MOLV_SKIN_IMAGE (Molv_Reverse_Off_MouseOver_png) },
        { "off, pressed",     false, Mouse::down, MOLV_SKIN_IMAGE (Molv_Reverse_Off_MouseOver_png) },
        { "on",               true,  Mouse::none, MOLV_SKIN_IMAGE (Molv_Reverse_On_png) },
        { "on, over",         true,  Mouse::over, MOLV_SKIN_IMAGE (Molv_Reverse_On_MouseOver_png) },
        { "on, pressed",      true,  Mouse::down, MOLV_SKIN_IMAGE (Molv_Reverse_On_MouseOver_png) },
    });
}

// Down outranks the toggle: rows three and six both expect Molv_Qob_MouseDown_png, while the plain
// and hover pictures still differ between off and on.
TEST (ButtonLookAndFeel, BypassShowsThePressedLogoWhetherOnOrOff)
{
    Brevant::LNF_WhiteTextButtonQob lookAndFeel;
    checkCases (lookAndFeel, {
        { "off",              false, Mouse::none, MOLV_SKIN_IMAGE (Molv_Qob_Default_png) },
        { "off, over",        false, Mouse::over, MOLV_SKIN_IMAGE (Molv_Qob_MouseOver_png) },
        { "off, pressed",     false, Mouse::down, MOLV_SKIN_IMAGE (Molv_Qob_MouseDown_png) },
        { "on",               true,  Mouse::none, MOLV_SKIN_IMAGE (Molv_Qob_Toggled_png) },
        { "on, over",         true,  Mouse::over, MOLV_SKIN_IMAGE (Molv_Qob_Toggled_MouseOver_png) },
        { "on, pressed",      true,  Mouse::down, MOLV_SKIN_IMAGE (Molv_Qob_MouseDown_png) },
    });
}

// gateState picks the picture family. 0 and 1 have a plain and a hover picture, with pressed using
// the hover one; 2 and 3 show a single picture in the tested mouse states; 4 and -1 lie outside
// the range and draw nothing. The "0 off" and "0 on" rows differ only in the toggle and expect the
// same picture.
TEST (ButtonLookAndFeel, GateStateChoosesThePadAndIgnoresTheToggle)
{
    Brevant::LNF_WhiteTextButtonGate lookAndFeel;
    EXPECT_EQ (lookAndFeel.gateState, 1);

    struct GateCase { int gateState; ButtonCase button; };

    const std::vector<GateCase> cases {
        { 0, { "0 off",           false, Mouse::none, MOLV_SKIN_IMAGE (Molv_AmpButton_Off_png) } },
        { 0, { "0 on",            true,  Mouse::none, MOLV_SKIN_IMAGE (Molv_AmpButton_Off_png) } },
        { 0, { "0 over",          true,  Mouse::over, MOLV_SKIN_IMAGE (Molv_AmpButton_Off_MouseOver_png) } },
        { 0, { "0 pressed",       false, Mouse::down, MOLV_SKIN_IMAGE (Molv_AmpButton_Off_MouseOver_png) } },
        { 1, { "1 off",           false, Mouse::none, MOLV_SKIN_IMAGE (Molv_AmpButton_On_png) } },
        { 1, { "1 over",          false, Mouse::over, MOLV_SKIN_IMAGE (Molv_AmpButton_On_MouseOver_png) } },
        { 1, { "1 pressed",       true,  Mouse::down, MOLV_SKIN_IMAGE (Molv_AmpButton_On_MouseOver_png) } },
        { 2, { "2 off",           false, Mouse::none, MOLV_SKIN_IMAGE (Molv_AmpButton_Current_png) } },
        { 2, { "2 on, over",      true,  Mouse::over, MOLV_SKIN_IMAGE (Molv_AmpButton_Current_png) } },
        { 2, { "2 pressed",       true,  Mouse::down, MOLV_SKIN_IMAGE (Molv_AmpButton_Current_png) } },
        { 3, { "3 on",            true,  Mouse::none, MOLV_SKIN_IMAGE (Molv_AmpButton_Disabled_png) } },
        { 3, { "3 off, over",     false, Mouse::over, MOLV_SKIN_IMAGE (Molv_AmpButton_Disabled_png) } },
        { 4, { "4",               true,  Mouse::none, std::nullopt } },
        { -1, { "-1",             false, Mouse::over, std::nullopt } },
    };

    for (const auto& c : cases)
    {
        // The object is reused, so going from 3 to 4 also checks that no earlier picture lingers.
        lookAndFeel.gateState = c.gateState;
        checkCases (lookAndFeel, { c.button });
    }
}

// isSaveButton is decided first: with 1 the save pictures appear even when arrowDirection is 1.
// With 0, arrowDirection 1 means up and 0 means down. The flag is not a plain boolean, because 2
// and -1 draw nothing, the latter even with a valid arrow.
TEST (ButtonLookAndFeel, PresetButtonPicksSaveOverArrows)
{
    // Both leading members are int, so swapping them in a row still compiles but tests something
    // else: { 1, 0 } is the save button, { 0, 1 } the up arrow.
    struct PresetCase { int isSave; int arrow; ButtonCase button; };

    const std::vector<PresetCase> cases {
        { 1, 0, { "save",               false, Mouse::none, MOLV_SKIN_IMAGE (Molv_SaveButton_Default_png) } },
        { 1, 1, { "save, up arrow set", false, Mouse::over, MOLV_SKIN_IMAGE (Molv_SaveButton_MouseOver_png) } },
        { 1, 1, { "save pressed",       true,  Mouse::down, MOLV_SKIN_IMAGE (Molv_SaveButton_MouseDown_png) } },
        { 0, 1, { "up",                 false, Mouse::none, MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_png) } },
        { 0, 1, { "up over",            false, Mouse::over, MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_MouseOver_png) } },
        { 0, 1, { "up pressed",         false, Mouse::down, MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_MouseDown_png) } },
        { 0, 0, { "down",               true,  Mouse::none, MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_png) } },
        { 0, 0, { "down over",          false, Mouse::over, MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_MouseOver_png) } },
        { 0, 0, { "down pressed",       false, Mouse::down, MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_MouseDown_png) } },
        { 2, 0, { "save 2",             false, Mouse::none, std::nullopt } },
        { 0, 2, { "arrow 2",            false, Mouse::over, std::nullopt } },
        { -1, 1, { "save -1",           false, Mouse::none, std::nullopt } },
    };

    for (const auto& c : cases)
    {
        Brevant::LNF_WhitePresetButton lookAndFeel;
        // A new object per row keeps these defaults observable; left at 0 and 0, the look shows
        // the down arrow.
        EXPECT_EQ (lookAndFeel.isSaveButton, 0);
        EXPECT_EQ (lookAndFeel.arrowDirection, 0);
        lookAndFeel.isSaveButton = c.isSave;
        lookAndFeel.arrowDirection = c.arrow;
        checkCases (lookAndFeel, { c.button });
    }
}

TEST (ButtonLookAndFeel, GenericButtonIsInvisibleYetTakesTheMouse)
{
    Brevant::LNF_WhiteTextButtonGeneric lookAndFeel;
    checkCases (lookAndFeel, {
        { "off",     false, Mouse::none, std::nullopt },
        { "over",    false, Mouse::over, std::nullopt },
        { "pressed", true,  Mouse::down, std::nullopt },
    });

    // Drawing nothing must not make the button click-through, so a point well inside the 40 x 20
    // area is tested directly.
    juce::TextButton button ("Thanks");
    button.setLookAndFeel (&lookAndFeel);
    button.setBounds (0, 0, 40, 20);
    EXPECT_TRUE (button.hitTest (10, 10));
    button.setLookAndFeel (nullptr);
}

TEST (ButtonLookAndFeel, PictureIsStretchedOverTheWholeButton)
{
    // An odd button shape: the picture is stretched, not fitted or centred.
    Brevant::LNF_WhiteTextButtonGate lookAndFeel;
    lookAndFeel.gateState = 2;

    juce::TextButton button ("7");
    button.setLookAndFeel (&lookAndFeel);
    button.setBounds (0, 0, 90, 13);

    RecordingContext recorder;
    {
        // Graphics only refers to the recorder, so the recorder has to outlive it; the block ends
        // the Graphics before the lists are read.
        juce::Graphics g (recorder);
        button.paintEntireComponent (g, true);
    }

    ASSERT_EQ (recorder.images.size(), 1u);
    EXPECT_TRUE (recorder.fills.empty());
    EXPECT_TRUE (recorder.glyphs.empty());
    EXPECT_TRUE (nearlyEqual (recorder.images[0].target(), { 0.0f, 0.0f, 90.0f, 13.0f }));
    // The picture is handed over in its original pixels, which leaves the stretching to the draw
    // call.
    EXPECT_TRUE (samePixels (recorder.images[0].image, MOLV_SKIN_IMAGE (Molv_AmpButton_Current_png).decode()));
    button.setLookAndFeel (nullptr);
}

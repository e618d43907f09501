// The header in a real host window, through the built bundle: its help and
// value sentences in the footer, the bypass and soft-clip buttons with their
// pictures, the pre-amp knob following the soft clipper, and the undo keys
// after a click on a header control.

#include "LayoutSizeWindowTest.h"

using namespace MolvWindowTests;

class HeaderWindowTest : public LayoutSizeWindowTest {};

namespace
{
    // Places in the 1000 x 500 editor.
    const juce::Point<int> inputCentre { 860, 19 }, outputCentre { 860, 41 };
    const juce::Point<int> bypassCentre { 31, 31 }, softClipCentre { 930, 16 }, preampCentre { 930, 38 };
    const juce::Rectangle<int> bypassBounds { 0, 0, 62, 62 }, softClipBounds { 916, 8, 28, 16 };
    const juce::Rectangle<int> preampBounds { 919, 27, 22, 23 };

    // The editor's own background below the controls panel, where no control
    // writes a sentence.
    const juce::Point<int> bareSpot { 500, 450 };

    const juce::String inputSentence ("Set the input level, -60db to +24db.");
    const juce::String outputSentence ("Set the output level, -60db to +24db.");

    // The parameter state reaches the undo history with the plug-in's
    // periodic flush, twice a second when idle.
    constexpr int flushMs = 700;
}

TEST_F (HeaderWindowTest, HoveringTheLevelsShowsTheirSentencesAndLeavingEmptiesTheFooter)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtLayoutSize (session));
    ASSERT_TRUE (footerShows (session, ""));

    session.moveMouseTo (inputCentre);
    EXPECT_TRUE (footerShows (session, inputSentence));
    keepScreenshot (session, "over-input");

    // Straight from one control onto the next.
    session.moveMouseTo (outputCentre);
    EXPECT_TRUE (footerShows (session, outputSentence));

    session.moveMouseAway();
    EXPECT_TRUE (footerShows (session, ""));
}

TEST_F (HeaderWindowTest, HostChangesOfInputShowTheirValueWithTheMouseElsewhere)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtLayoutSize (session));

    // Away from the window, as when the host's own automation lane is used.
    session.setParameter ("INPUT", 0.5f);
    EXPECT_TRUE (footerShows (session, "-20 decibels."));

    // Resting on a bare place of the editor.
    session.moveMouseTo (bareSpot);
    session.setParameter ("INPUT", 0.9f);
    EXPECT_TRUE (footerShows (session, "14.4 decibels."));
    keepScreenshot (session, "input-from-host");

    // A control under the mouse then has its say again.
    session.moveMouseTo (outputCentre);
    EXPECT_TRUE (footerShows (session, outputSentence));
}

TEST_F (HeaderWindowTest, ClickingBypassTogglesItAndItsPicture)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtLayoutSize (session));
    ASSERT_EQ (session.getParameter ("BYPASS"), 0.0f);
    EXPECT_TRUE (showsPicture (session, "Molv_Qob_Default.png", bypassBounds));

    session.click (bypassCentre);
    EXPECT_TRUE (session.waitForParameter ("BYPASS", 1.0f));
    EXPECT_TRUE (showsPicture (session, "Molv_Qob_Toggled_MouseOver.png", bypassBounds));

    session.moveMouseAway();
    EXPECT_TRUE (showsPicture (session, "Molv_Qob_Toggled.png", bypassBounds));
    keepScreenshot (session, "bypassed");

    session.click (bypassCentre);
    EXPECT_TRUE (session.waitForParameter ("BYPASS", 0.0f));
    EXPECT_TRUE (showsPicture (session, "Molv_Qob_MouseOver.png", bypassBounds));
}

TEST_F (HeaderWindowTest, ClickingSoftClipTogglesItItsPictureAndThePreampKnob)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtLayoutSize (session));
    ASSERT_EQ (session.getParameter ("SOFTCLIP"), 0.0f);
    EXPECT_TRUE (showsPicture (session, "Molv_SoftClipButton_Off.png", softClipBounds));
    const auto preampOff = crop (session, preampBounds);

    // With the clipper off the pre-amp knob takes no drag.
    const auto preamp = session.getParameter ("PREAMP");
    session.drag (preampCentre, preampCentre + juce::Point<int> (60, 0));
    session.pump (200);
    EXPECT_EQ (session.getParameter ("PREAMP"), preamp);

    session.click (softClipCentre);
    EXPECT_TRUE (session.waitForParameter ("SOFTCLIP", 1.0f));
    EXPECT_TRUE (showsPicture (session, "Molv_SoftClipButton_Mouseover_On.png", softClipBounds));

    session.moveMouseAway();
    EXPECT_TRUE (showsPicture (session, "Molv_SoftClipButton_On.png", softClipBounds));
    EXPECT_TRUE (eventually ([&] { return ! samePixels (crop (session, preampBounds), preampOff); }))
        << "the pre-amp knob still has its disabled look";
    keepScreenshot (session, "soft-clip-on");

    // Now it does.
    session.drag (preampCentre, preampCentre + juce::Point<int> (60, 0));
    EXPECT_TRUE (eventually ([&] { return session.getParameter ("PREAMP") > preamp + 0.02f; }))
        << session.getParameter ("PREAMP");

    // A change from the host switches it back, picture and knob with it.
    session.moveMouseAway();
    const auto preampOn = crop (session, preampBounds);
    session.setParameter ("SOFTCLIP", 0.0f);
    EXPECT_TRUE (showsPicture (session, "Molv_SoftClipButton_Off.png", softClipBounds));
    EXPECT_TRUE (eventually ([&] { return ! samePixels (crop (session, preampBounds), preampOn); }));
}

TEST_F (HeaderWindowTest, UndoAndRedoKeysRightAfterAClickOnSoftClip)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtLayoutSize (session));
    const auto preampOff = crop (session, preampBounds);

    session.click (softClipCentre);
    ASSERT_TRUE (session.waitForParameter ("SOFTCLIP", 1.0f));
    session.pump (flushMs);
    const auto preampOn = crop (session, preampBounds);

    // No other click, the mouse still on the button.
    session.key ("ctrl+z");
    EXPECT_TRUE (session.waitForParameter ("SOFTCLIP", 0.0f)) << "ctrl+z did not undo the click";
    EXPECT_TRUE (showsPicture (session, "Molv_SoftClipButton_Mouseover_Off.png", softClipBounds));
    EXPECT_TRUE (eventually ([&] { return samePixels (crop (session, preampBounds), preampOff); }));

    session.key ("ctrl+y");
    EXPECT_TRUE (session.waitForParameter ("SOFTCLIP", 1.0f)) << "ctrl+y did not redo the click";
    EXPECT_TRUE (showsPicture (session, "Molv_SoftClipButton_Mouseover_On.png", softClipBounds));
    EXPECT_TRUE (eventually ([&] { return samePixels (crop (session, preampBounds), preampOn); }));

    // The host's own field never saw them, and has the keyboard again.
    EXPECT_TRUE (session.getHostWindow().getKeysSeenByHost().isEmpty());
    EXPECT_TRUE (session.hostHasKeyboardFocus());
}

// The controls panel of the selected sequence in a real host window, through
// the built bundle: LENGTH chosen from its pop-up menu, RATE dragged and
// double-clicked, and values typed into an envelope knob's value box.

#include "WindowTest.h"

#include <cmath>

using namespace MolvWindowTests;

class ControlsPanelWindowTest : public WindowTest {};

namespace
{
    // Places in a 1000 x 500 editor.
    const juce::Point<int> lengthBox { 93, 397 };
    const juce::Point<int> rateKnob { 93, 352 };
    const juce::Point<int> attackValueBox { 392, 394 };
    constexpr int ampRowTop = 139, stepSide = 26;
    constexpr int stepLeft[] { 28, 54, 81, 108, 135, 162, 189, 216, 269, 296, 323, 350, 376, 403, 430, 457,
                               510, 537, 564, 591, 618, 645, 672, 699, 751, 778, 805, 832, 859, 886, 913, 940 };

    // The LENGTH menu's items, 22 pixels high each.
    constexpr int numLengthItems = 9, lengthItemHeight = 22;

    juce::Rectangle<int> ampStep (int step)    { return { stepLeft[step], ampRowTop, stepSide, stepSide }; }

    bool openAt1000x500 (PluginWindowSession& session)
    {
        return session.openEditor() && session.resizeFromHost (1000, 500).getWidth() == 1000;
    }

    // The top-level windows on screen that are mapped (without a window
    // manager they are the root window's children).
    std::vector<XDisplayProbe::WindowId> mappedTopLevelWindows (PluginWindowSession& session)
    {
        std::vector<XDisplayProbe::WindowId> mapped;
        const auto& probe = session.getProbe();

        for (auto window : probe.childrenOf (probe.parentOf (session.getHostNativeWindow())))
            if (probe.describe (window).viewable)
                mapped.push_back (window);

        return mapped;
    }

    // RATE's eight synced steps as the parameter stores them (on its grid of
    // hundredths).
    int syncedRateStep (float normalised)
    {
        for (int k = 0; k <= 7; ++k)
            if (std::abs (normalised - std::round ((float) k / 7.0f * 100.0f) / 100.0f) < 1.0e-4f)
                return k;

        return -1;
    }

    // ATTACK's parameter is skewed (0.5): its normalised value for a time.
    float attackNormalised (float seconds)    { return std::sqrt (seconds); }
}

TEST_F (ControlsPanelWindowTest, ALengthChosenFromThePopUpMenuDisablesTheStepsBeyondIt)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAt1000x500 (session));

    // Step 6 off, step 7 on: two different pictures while they are in use.
    session.setParameter ("AMP_ROWS06", 0.0f);
    auto& transport = session.startTransport (120.0);
    ASSERT_TRUE (eventually ([&] { return transport.getBlocksProcessed() > 10; }));

    const auto before = keepScreenshot (session, "before");

    const auto windowsBefore = mappedTopLevelWindows (session);
    session.click (lengthBox);

    // The menu is a top-level window of its own.
    XDisplayProbe::WindowId menu = 0;
    ASSERT_TRUE (eventually ([&]
    {
        for (auto window : mappedTopLevelWindows (session))
            if (std::find (windowsBefore.begin(), windowsBefore.end(), window) == windowsBefore.end())
                menu = window;

        return menu != 0;
    })) << "no pop-up menu appeared";

    session.pump (200);
    const auto menuBounds = session.getProbe().describe (menu).screenBounds;
    WindowScreenshot::capture (menu, WindowScreenshot::screenshotFolder().getChildFile ("ControlsPanelWindowTest.LengthMenu.png"));

    // Nine items of 22 pixels, inside an even border.
    const auto border = (menuBounds.getHeight() - numLengthItems * lengthItemHeight) / 2;
    ASSERT_GE (border, 0) << menuBounds.toString();
    ASSERT_LE (border, 8) << menuBounds.toString();

    // The third item: "4".
    XInput::click ({ menuBounds.getCentreX(), menuBounds.getY() + border + 2 * lengthItemHeight + lengthItemHeight / 2 });
    EXPECT_TRUE (session.waitForParameter ("LENGTHS0", 2.0f / 8.0f)) << session.getParameterText ("LENGTHS0");
    EXPECT_EQ (session.getParameterText ("LENGTHS0"), "4");
    EXPECT_TRUE (eventually ([&] { return ! session.getProbe().describe (menu).viewable; })) << "the menu stayed open";

    // With the menu gone nothing of the editor reads keys: the host has them back.
    EXPECT_TRUE (eventually ([&] { return session.hostHasKeyboardFocus(); }));

    // The audio side publishes the new length and the row disables the steps
    // beyond it; then the transport stops, so that the playing step holds still.
    session.pump (500);
    session.stopTransport();
    session.pump (300);

    const auto after = keepScreenshot (session, "after");

    // Beyond the length every step shows the one disabled picture, whether it
    // is on or off; before, step 6 and step 7 differed.
    EXPECT_GT (WindowScreenshot::compare (before.getClippedImage (ampStep (6)), before.getClippedImage (ampStep (7)), 24)
                   .fractionDifferent(), 0.2);

    for (int step = 5; step < 32; ++step)
    {
        SCOPED_TRACE ("step " + juce::String (step));
        const auto d = WindowScreenshot::compare (after.getClippedImage (ampStep (step)), after.getClippedImage (ampStep (4)), 24);
        EXPECT_LT (d.fractionDifferent(), 0.05);
    }

    EXPECT_GT (WindowScreenshot::compare (after.getClippedImage (ampStep (7)), before.getClippedImage (ampStep (7)), 24)
                   .fractionDifferent(), 0.2) << "step 7 still looks enabled";

    // Within the length the steps still show as on, the playing one aside.
    int unchangedWithin = 0;

    for (int step = 0; step < 4; ++step)
        if (WindowScreenshot::compare (after.getClippedImage (ampStep (step)), before.getClippedImage (ampStep (7)), 24)
                .fractionDifferent() < 0.05)
            ++unchangedWithin;

    EXPECT_GE (unchangedWithin, 3) << "the steps within the length no longer show as on";

    // The pan row's steps beyond the length change their look too.
    const auto panColumn = [] (int step) { return juce::Rectangle<int> (stepLeft[step], 185, stepSide, 107); };
    EXPECT_LT (WindowScreenshot::compare (after.getClippedImage (panColumn (1)), before.getClippedImage (panColumn (1)), 24)
                   .fractionDifferent(), 0.01);
    EXPECT_GT (WindowScreenshot::compare (after.getClippedImage (panColumn (7)), before.getClippedImage (panColumn (7)), 24)
                   .fractionDifferent(), 0.03);
}

TEST_F (ControlsPanelWindowTest, DraggingRateInASyncedModeLandsOnItsSteps)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAt1000x500 (session));

    // 800 pixels of drag cover the range, so one step is about 114; no drag is
    // a whole number of steps, and each ends well inside a step's catchment.
    struct Drag { int dy; int step; };
    const Drag drags[] { { 250, 3 }, { -140, 4 }, { -260, 6 }, { 125, 5 }, { 330, 2 } };

    for (const auto sync : { 3.0f, 1.0f })   // Straight, then Dotted
    {
        SCOPED_TRACE ("SYNC " + juce::String (sync));
        session.setParameter ("SYNCS0", sync / 3.0f);
        session.setParameter ("RATES0", 0.75f);

        for (const auto& drag : drags)
        {
            session.drag (rateKnob, rateKnob + juce::Point<int> (0, drag.dy), 12);
            session.pump (100);

            const auto value = session.getParameter ("RATES0");
            EXPECT_EQ (syncedRateStep (value), drag.step) << "a drag of " << drag.dy << " left RATE at " << value;
        }
    }

    // Free: the knob is continuous again once RATE has moved. (The first move
    // still lands on the old grid, so the host moves it twice.)
    session.setParameter ("SYNCS0", 0.0f);
    session.setParameter ("RATES0", 0.5f);
    session.setParameter ("RATES0", 0.75f);
    session.drag (rateKnob, rateKnob + juce::Point<int> (0, 250), 12);
    EXPECT_TRUE (session.waitForParameter ("RATES0", 0.44f, 0.006f)) << session.getParameter ("RATES0");
    EXPECT_EQ (syncedRateStep (session.getParameter ("RATES0")), -1);
}

TEST_F (ControlsPanelWindowTest, TypingIntoAnEnvelopeValueBoxKeepsToItsRestrictionsAndTheRange)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAt1000x500 (session));
    auto& hostField = session.getHostWindow().getHostField();

    const auto openValueBox = [&]
    {
        XInput::doubleClick (session.toScreen (attackValueBox));
        return eventually ([&] { return session.pluginHasKeyboardFocus(); });
    };

    // What the box's editor lets through, and the value it then sets: only
    // digits and the point, seven at most. The keys follow at once, as fast as
    // the editor takes the focus.
    struct Case { const char* typed; float seconds; };
    const Case cases[] {
        { "-12a.3456789", 1.0f },      // "12.3456": beyond the range, so its end
        { "0.1234567",    0.12345f },  // seven characters
        { "-0.a25",       0.25f },     // without the sign and the letter
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        ASSERT_TRUE (openValueBox()) << "the box's editor took no keys";
        session.type (c.typed);
        session.key ("Return");

        EXPECT_TRUE (session.waitForParameter ("ATTACKS0", attackNormalised (c.seconds), 2.0e-6f))
            << session.getParameterText ("ATTACKS0");
    }

    keepScreenshot (session, "clamped-and-restricted");

    // The mouse wandering off the editor and over other controls while the
    // box is being typed into takes no keys away from it.
    ASSERT_TRUE (openValueBox());
    session.type ("0.");
    session.moveMouseAway();
    session.pump (300);
    EXPECT_TRUE (session.pluginHasKeyboardFocus()) << "the keyboard went back to the host mid-edit";
    session.type ("4");
    session.moveMouseTo (rateKnob);
    session.moveMouseToHostStrip();
    session.type ("2");
    session.key ("Return");

    EXPECT_TRUE (session.waitForParameter ("ATTACKS0", attackNormalised (0.42f), 2.0e-6f))
        << session.getParameterText ("ATTACKS0");
    EXPECT_EQ (hostField.getText(), "") << "typing reached the host";

    // Once the edit is over the host has its keys back.
    session.moveMouseAway();
    EXPECT_TRUE (eventually ([&] { return session.hostHasKeyboardFocus(); }));
}

TEST_F (ControlsPanelWindowTest, DoubleClickingRateGivesTheValueOfTheSyncModeAndTempo)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAt1000x500 (session));
    auto& transport = session.startTransport (120.0);
    session.pump (300);

    // Straight, as the editor opened: the attachment's value, the parameter's
    // default 0.75, on the knob's synced grid (RATE has moved, so the knob is
    // stepped): step 5.
    session.setParameter ("RATES0", 0.2f);
    session.doubleClick (rateKnob);
    EXPECT_TRUE (session.waitForParameter ("RATES0", 0.71f)) << session.getParameter ("RATES0");

    // Free at 120 beats per minute: the lowest rate.
    session.setParameter ("SYNCS0", 0.0f);
    session.doubleClick (rateKnob);
    EXPECT_TRUE (session.waitForParameter ("RATES0", 0.0f)) << session.getParameter ("RATES0");

    // Free at 60: 60 / 60 x 2 = 2 on the free scale of 1 to 50, so the knob's
    // position ((2 - 1) / 49)^(1/8), 0.61. The tempo is read when SYNC changes.
    transport.setTempo (60.0);
    session.pump (300);
    session.setParameter ("SYNCS0", 1.0f);
    session.setParameter ("SYNCS0", 0.0f);
    session.doubleClick (rateKnob);
    EXPECT_TRUE (session.waitForParameter ("RATES0", 0.61f)) << session.getParameter ("RATES0");

    // Any synced mode: 0.75.
    session.setParameter ("SYNCS0", 1.0f / 3.0f);
    session.doubleClick (rateKnob);
    EXPECT_TRUE (session.waitForParameter ("RATES0", 0.75f)) << session.getParameter ("RATES0");
}

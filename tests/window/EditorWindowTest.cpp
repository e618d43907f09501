// The editor frame in a real host window, through the built bundle: opening,
// host-side resizing, the stored size across close and reopen, and what the
// window shows.

#include "EditorFace.h"
#include "WindowTest.h"

using namespace MolvWindowTests;

class EditorWindowTest : public WindowTest {};

namespace
{
    juce::Point<int> storedSize (PluginWindowSession& session)
    {
        const auto lastSize = session.getPluginStateTree().getChildWithName ("lastSize");
        return { (int) lastSize.getProperty ("width", -1), (int) lastSize.getProperty ("height", -1) };
    }
}

TEST_F (EditorWindowTest, OpensItsOwnWindowBelowTheHostStrip)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());

    const auto host = session.getProbe().describe (session.getHostNativeWindow()).screenBounds;
    const auto view = session.getPluginWindowBounds();

    // The plug-in's own X window, embedded in the host's, at the default size.
    EXPECT_NE (session.getPluginWindow(), session.getHostNativeWindow());
    EXPECT_TRUE (session.getProbe().isSameOrAncestor (session.getHostNativeWindow(), session.getPluginWindow()));
    EXPECT_EQ (view, juce::Rectangle<int> (host.getX(), host.getY() + HostWindow::stripHeight, 600, 300));
    EXPECT_EQ (session.getHostedEditor().getBounds().withPosition (0, 0), juce::Rectangle<int> (600, 300));
    EXPECT_EQ (storedSize (session), juce::Point<int> (600, 300));

    // Opening does not move the keyboard away from the host.
    EXPECT_TRUE (session.hostHasKeyboardFocus());
}

TEST_F (EditorWindowTest, HostSideResizesKeepTwoToOneWithinTheLimits)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());

    struct Case { int width, height; juce::Point<int> expected; };
    const Case cases[] {
        { 800, 400, { 800, 400 } },
        { 1000, 500, { 1000, 500 } },
        { 900, 300, { 600, 300 } },      // too wide for its height
        { 500, 500, { 500, 250 } },      // too tall for its width
        { 2000, 1000, { 1200, 600 } },   // beyond the maximum
        { 100, 50, { 200, 100 } },       // below the minimum
        { 1200, 600, { 1200, 600 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        const auto real = session.resizeFromHost (c.width, c.height);

        // What the X server holds, not what anybody reports.
        EXPECT_EQ (real.getWidth(), 2 * real.getHeight());
        EXPECT_GE (real.getWidth(), 200);
        EXPECT_LE (real.getWidth(), 1200);
        EXPECT_EQ (juce::Point<int> (real.getWidth(), real.getHeight()), c.expected);
        EXPECT_EQ (session.getHostedEditor().getWidth(), real.getWidth());
        EXPECT_EQ (session.getHostedEditor().getHeight(), real.getHeight());
        EXPECT_EQ (storedSize (session), c.expected);
    }
}

TEST_F (EditorWindowTest, ReopensAtTheStoredSize)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    ASSERT_EQ (session.resizeFromHost (1000, 500).getWidth(), 1000);

    session.closeEditor();
    EXPECT_EQ (storedSize (session), juce::Point<int> (1000, 500));

    ASSERT_TRUE (session.openEditor());
    EXPECT_EQ (session.getPluginWindowBounds().withPosition (0, 0), juce::Rectangle<int> (1000, 500));

    // And once more, resized in between, from a state that a host restored:
    // the size travels with the state.
    session.resizeFromHost (700, 350);
    const auto saved = session.saveState();
    session.resizeFromHost (400, 200);
    session.closeEditor();
    session.restoreState (saved);

    ASSERT_TRUE (session.openEditor());
    EXPECT_EQ (session.getPluginWindowBounds().withPosition (0, 0), juce::Rectangle<int> (700, 350));
}

TEST_F (EditorWindowTest, ShowsTheEditorFaceStretchedOverTheWholeWindow)
{
    const auto picture = EditorFace::background();
    ASSERT_TRUE (picture.isValid());

    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());

    for (const auto size : { juce::Point<int> (600, 300), juce::Point<int> (1200, 600), juce::Point<int> (200, 100) })
    {
        SCOPED_TRACE (size.toString());
        session.resizeFromHost (size.x, size.y);

        const auto expected = WindowScreenshot::stretched (picture, size.x, size.y);

        // The grown window may lie under the pointer: once it has gone, the
        // footer's sentence goes at its next tick.
        session.moveMouseAway();
        eventually ([&] { return EditorFace::compareUncovered (session.getProbe().grabPixels (session.getPluginWindow()),
                                                               expected, 8).fractionDifferent() < 0.02; });

        const auto shot = keepScreenshot (session, juce::String (size.x) + "x" + juce::String (size.y));
        ASSERT_TRUE (shot.isValid());
        ASSERT_EQ (shot.getBounds(), juce::Rectangle<int> (size.x, size.y)) << "the window is not the editor's size";

        // Not blank, not black.
        EXPECT_GT (WindowScreenshot::countDistinctColours (shot), 12);
        EXPECT_LT (WindowScreenshot::fractionBlack (shot), 0.05);

        // Wherever no control draws, the background picture stretched to the
        // window shows, in every corner of it: nothing cropped, offset or
        // drawn at another size (one pixel of offset already puts several
        // percent of these places beyond the tolerance).
        const auto face = EditorFace::compareUncovered (shot, expected, 8);
        EXPECT_LT (face.fractionDifferent(), 0.02) << "mean difference " << face.meanAbsoluteDifference;

        for (const auto& area : EditorFace::uncoveredAreas())
            EXPECT_LT (EditorFace::compareAreas (shot, expected, { area }, 8).fractionDifferent(), 0.05)
                << "layout area " << area.toString();

        // And the controls are drawn over it: the amplitude steps and the level
        // sliders are not the bare picture.
        for (const auto controls : { juce::Rectangle<int> (28, 139, 222, 26), juce::Rectangle<int> (798, 14, 125, 33) })
            EXPECT_GT (EditorFace::compareAreas (shot, expected, { controls }, 8).fractionDifferent(), 0.3)
                << "layout area " << controls.toString();

        // The footer's black frame lies along the window's left and bottom edges.
        const auto footerTop = juce::roundToInt ((float) size.y * 0.925f);
        EXPECT_EQ (shot.getPixelAt (size.x / 2, size.y - 1).getARGB() & 0xffffffu, 0u);
        EXPECT_EQ (shot.getPixelAt (0, (footerTop + size.y) / 2).getARGB() & 0xffffffu, 0u);
    }
}

TEST_F (EditorWindowTest, OpensAndClosesWhileTheAudioThreadPlays)
{
    PluginWindowSession session;
    auto& transport = session.startTransport (140.0);
    session.pump (200);

    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE (session.openEditor());
        session.resizeFromHost (800 + 100 * i, 400 + 50 * i);
        session.pump (300);
        session.closeEditor();
    }

    const auto blocks = transport.getBlocksProcessed();
    session.pump (300);
    EXPECT_GT (transport.getBlocksProcessed(), blocks) << "the audio thread stalled";
    EXPECT_GT (transport.getPpqPosition(), 1.0);
    EXPECT_TRUE (transport.outputWasFinite());
}

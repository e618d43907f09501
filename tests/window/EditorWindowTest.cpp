// The editor frame in a real host window, through the built bundle: opening,
// host-side resizing, the stored size across close and reopen, and what the
// window shows.

#include "WindowTest.h"

using namespace MolvWindowTests;

class EditorWindowTest : public WindowTest {};

namespace
{
    juce::Image layoutPicture()
    {
        return juce::ImageFileFormat::loadFrom (juce::File (MOLV_LAYOUT_PICTURE));
    }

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

TEST_F (EditorWindowTest, ShowsTheBackgroundPictureStretchedOverTheWholeWindow)
{
    const auto picture = layoutPicture();
    ASSERT_TRUE (picture.isValid());

    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());

    for (const auto size : { juce::Point<int> (600, 300), juce::Point<int> (1200, 600), juce::Point<int> (200, 100) })
    {
        SCOPED_TRACE (size.toString());
        session.resizeFromHost (size.x, size.y);

        const auto shot = keepScreenshot (session, juce::String (size.x) + "x" + juce::String (size.y));
        ASSERT_TRUE (shot.isValid());
        ASSERT_EQ (shot.getBounds(), juce::Rectangle<int> (size.x, size.y)) << "the window is not the editor's size";

        // Not blank, not black.
        EXPECT_GT (WindowScreenshot::countDistinctColours (shot), 12);
        EXPECT_LT (WindowScreenshot::fractionBlack (shot), 0.05);

        // The picture, stretched to the window: everywhere above the footer
        // (whose frame and text are drawn over it) and up to every edge, so
        // nothing is cropped or offset. The framework's resizer corner (18
        // pixels square, bottom right) is left out.
        const auto expected = WindowScreenshot::stretched (picture, size.x, size.y);
        const auto footerTop = juce::roundToInt ((float) size.y * 0.925f);
        const auto aboveFooter = juce::Rectangle<int> (size.x, juce::jmin (footerTop, size.y - 18));

        const auto whole = WindowScreenshot::compare (shot, expected, aboveFooter, 8);
        EXPECT_LT (whole.fractionDifferent(), 0.01) << "mean difference " << whole.meanAbsoluteDifference;

        const auto edge = juce::jmax (2, size.x / 50);
        for (const auto strip : { aboveFooter.withWidth (edge), aboveFooter.withTrimmedLeft (size.x - edge),
                                  aboveFooter.withHeight (edge) })
        {
            const auto d = WindowScreenshot::compare (shot, expected, strip, 8);
            EXPECT_LT (d.fractionDifferent(), 0.01) << "edge " << strip.toString();
        }

        // The footer's black frame lies along the window's left and bottom edges.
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

// The editor at a desktop scale factor of 2: the host scales its own window and
// passes the scale on to the plug-in's view, which then has twice the pixels
// in each direction and draws the background from the artwork straight at that
// resolution (no smaller picture blown up).

#include "EditorFace.h"
#include "WindowTest.h"

using namespace MolvWindowTests;

class ScaleWindowTest : public WindowTest
{
protected:
    static PluginWindowSession::Options atScale (float scale)
    {
        PluginWindowSession::Options options;
        options.scale = scale;
        return options;
    }
};

TEST_F (ScaleWindowTest, AtScaleTwoTheViewHasTwiceThePixelsAndTheArtworkIsDrawnAtThatResolution)
{
    const auto picture = EditorFace::background();
    ASSERT_TRUE (picture.isValid());

    PluginWindowSession session (atScale (2.0f));
    ASSERT_TRUE (session.openEditor());

    for (const auto logical : { juce::Point<int> (600, 300), juce::Point<int> (1200, 600), juce::Point<int> (200, 100) })
    {
        SCOPED_TRACE (logical.toString());
        const auto physical = session.resizeFromHost (logical.x, logical.y);
        EXPECT_EQ (physical.getWidth(), 2 * logical.x);
        EXPECT_EQ (physical.getHeight(), 2 * logical.y);

        // The stored size stays in the editor's own units.
        const auto lastSize = session.getPluginStateTree().getChildWithName ("lastSize");
        EXPECT_EQ ((int) lastSize.getProperty ("width"), logical.x);
        EXPECT_EQ ((int) lastSize.getProperty ("height"), logical.y);

        // Where only the background shows: the artwork stretched straight to
        // the physical size, not the same stretched to the logical size and
        // then doubled (what a view drawn at scale 1 and enlarged would show).
        // The logo and the labels carry the fine detail that tells them apart.
        const auto sharp = WindowScreenshot::stretched (picture, physical.getWidth(), physical.getHeight());
        const auto enlarged = WindowScreenshot::stretched (WindowScreenshot::stretched (picture, logical.x, logical.y),
                                                           physical.getWidth(), physical.getHeight());

        // The grown window may lie under the pointer: once it has gone, the
        // footer's sentence goes at its next tick.
        session.moveMouseAway();
        eventually ([&] { return EditorFace::compareUncovered (session.getProbe().grabPixels (session.getPluginWindow()),
                                                               sharp, 8).fractionDifferent() < 0.02; });

        const auto shot = keepScreenshot (session, juce::String (logical.x) + "x" + juce::String (logical.y));
        ASSERT_EQ (shot.getBounds(), physical.withPosition (0, 0));

        const auto toSharp = EditorFace::compareUncovered (shot, sharp, 8);
        const auto toEnlarged = EditorFace::compareUncovered (shot, enlarged, 8);
        EXPECT_LT (toSharp.fractionDifferent(), 0.02) << "mean difference " << toSharp.meanAbsoluteDifference;
        EXPECT_LT (2.0 * toSharp.meanAbsoluteDifference, toEnlarged.meanAbsoluteDifference);

        // Every place, up to the right and bottom edges: nothing cropped.
        for (const auto& area : EditorFace::uncoveredAreas())
            EXPECT_LT (EditorFace::compareAreas (shot, sharp, { area }, 8).fractionDifferent(), 0.05)
                << "layout area " << area.toString();

        EXPECT_EQ (shot.getPixelAt (physical.getWidth() / 2, physical.getHeight() - 1).getARGB() & 0xffffffu, 0u)
            << "the footer's frame is not at the bottom edge";
    }

    // Beyond the maximum, at scale 2, and back at the stored size after a reopen.
    EXPECT_EQ (session.resizeFromHost (2000, 1000).withPosition (0, 0), juce::Rectangle<int> (2400, 1200));
    session.closeEditor();
    ASSERT_TRUE (session.openEditor());
    EXPECT_EQ (session.getPluginWindowBounds().withPosition (0, 0), juce::Rectangle<int> (2400, 1200));
}

TEST_F (ScaleWindowTest, UndoKeyAtScaleTwo)
{
    PluginWindowSession session (atScale (2.0f));
    ASSERT_TRUE (session.openEditor());
    session.moveMouseTo ({ 300, 150 });

    auto* mix = session.findParameter ("MIXS0");
    ASSERT_NE (mix, nullptr);
    session.setParameter ("MIXS0", 0.25f);
    session.pump (700);

    session.key ("ctrl+z");
    EXPECT_TRUE (session.waitForParameter ("MIXS0", mix->getDefaultValue()));
}

// The editor in a real window of a host that sizes the view as its own window
// is, without asking checkSizeConstraint first, as some Linux hosts do. JUCE's
// hosting always asks, so the view is driven through the bundle's own
// interfaces; what the window shows is compared with the same editor at the
// face's own 2:1 size.

#include "EditorFace.h"
#include "WindowTest.h"
#include "host/DirectVst3View.h"
#include "host/HostTestSupport.h"

using namespace MolvWindowTests;

class FreeSizeWindowTest : public WindowTest
{
protected:
    // Waits until the plug-in's X window inside the host's is mapped at the
    // size; false when it never is.
    bool showsAtSize (juce::Point<int> size)
    {
        return eventually ([&]
        {
            if (window == 0)
                window = probe.findEmbeddedWindow (view->getHostNativeWindow());

            const auto info = probe.describe (window);
            return info.viewable && info.screenBounds.getWidth() == size.x && info.screenBounds.getHeight() == size.y;
        }, 10000);
    }

    // The window's pixels once two grabs in a row agree (a resize repaints a
    // little later).
    juce::Image settledPixels()
    {
        auto last = probe.grabPixels (window);

        for (int i = 0; i < 40; ++i)
        {
            PluginWindowSession::pump (100);
            auto now = probe.grabPixels (window);

            if (now.isValid() && last.isValid() && now.getBounds() == last.getBounds()
                && WindowScreenshot::compare (now, last, 0).pixelsDifferent == 0
                && WindowScreenshot::countDistinctColours (now) > 8)
                return now;

            last = now;
        }

        ADD_FAILURE() << "the window never settled";
        return last;
    }

    // The host's onSize, without checkSizeConstraint first.
    void setSize (juce::Point<int> size)
    {
        Steinberg::ViewRect rect { 0, 0, size.x, size.y };
        view->getView().onSize (&rect);
    }

    // The bundle's view in its host window, and the plug-in's X window in it
    // at the first size, with the pointer well away (no hover, so the footer
    // says nothing).
    void open (DirectVst3View::Host host)
    {
        plugin = DirectVst3Plugin::load();
        ASSERT_NE (plugin, nullptr);
        view = DirectVst3View::open (*plugin, host);
        ASSERT_NE (view, nullptr);

        ASSERT_TRUE (showsAtSize ({ 600, 300 }));
        XInput::moveTo ({ 2700, 1500 });
    }

    juce::Point<int> storedSize()   { return MolvHostTests::storedEditorSize (plugin->getComponentState()); }

    XDisplayProbe probe;
    std::unique_ptr<DirectVst3Plugin> plugin;
    std::unique_ptr<DirectVst3View> view;
    unsigned long window = 0;
};

TEST_F (FreeSizeWindowTest, AHostThatIgnoresTheRequestShowsTheWholeFaceCentredInItsWindow)
{
    open (DirectVst3View::Host::ignores);
    ASSERT_FALSE (HasFatalFailure());

    const auto picture = EditorFace::background();
    ASSERT_TRUE (picture.isValid());
    const auto edge = picture.getPixelAt (0, picture.getHeight() - 1);

    struct Case { juce::Point<int> size; juce::Rectangle<int> face; };
    const Case cases[] {
        { { 700, 500 }, { 0, 75, 700, 350 } },
        { { 1000, 400 }, { 100, 0, 800, 400 } },
        { { 1400, 800 }, { 100, 100, 1200, 600 } },
        { { 150, 80 }, { 0, 0, 200, 100 } },        // too small: the face is cut, at the minimum size
    };

    for (const auto& c : cases)
    {
        const auto name = juce::String (c.size.x) + "x" + juce::String (c.size.y);
        SCOPED_TRACE (name);

        // The same editor at the face's size, the reference.
        setSize ({ c.face.getWidth(), c.face.getHeight() });
        ASSERT_TRUE (showsAtSize ({ c.face.getWidth(), c.face.getHeight() }));
        const auto reference = settledPixels();
        keepImage (reference, name + ".reference");

        setSize (c.size);
        ASSERT_TRUE (showsAtSize (c.size));
        const auto shot = settledPixels();
        keepImage (shot, name);
        ASSERT_EQ (shot.getBounds(), juce::Rectangle<int> (c.size.x, c.size.y));

        // Wherever the face shows, it is the reference's, to a pixel's place
        // (the resizer corner, at the window's own corner, aside).
        const auto shown = c.face.getIntersection (shot.getBounds());
        const auto face = WindowScreenshot::compare (shot.getClippedImage (shown).createCopy(),
                                                     reference.getClippedImage (shown - c.face.getPosition()).createCopy(), 8);
        EXPECT_LT (face.fractionDifferent(), 0.01) << "mean difference " << face.meanAbsoluteDifference;

        // Around it, the picture's bottom edge colour and nothing else.
        juce::RectangleList<int> margin (shot.getBounds());
        margin.subtract (c.face);
        int marginPixels = 0, edgePixels = 0;

        for (const auto& area : margin)
            for (int y = area.getY(); y < area.getBottom(); y += 3)
                for (int x = area.getX(); x < area.getRight(); x += 3, ++marginPixels)
                    if ((shot.getPixelAt (x, y).getARGB() & 0xffffffu) == (edge.getARGB() & 0xffffffu))
                        ++edgePixels;

        if (marginPixels > 0)
        {
            EXPECT_GT ((double) edgePixels / marginPixels, 0.98);
        }

        EXPECT_EQ (storedSize(), juce::Point<int> (c.face.getWidth(), c.face.getHeight()));
    }
}

TEST_F (FreeSizeWindowTest, AHostThatFollowsEndsWithTheFaceOverItsWholeWindow)
{
    open (DirectVst3View::Host::follows);
    ASSERT_FALSE (HasFatalFailure());

    for (const auto& [given, settled] : { std::pair (juce::Point<int> (700, 500), juce::Point<int> (700, 350)),
                                           std::pair (juce::Point<int> (1000, 400), juce::Point<int> (800, 400)) })
    {
        const auto name = juce::String (given.x) + "x" + juce::String (given.y);
        SCOPED_TRACE (name);
        setSize (given);

        ASSERT_TRUE (showsAtSize (settled));
        const auto shot = settledPixels();
        keepImage (shot, name);

        // The face stretched over the whole window, as at any 2:1 size.
        const auto expected = WindowScreenshot::stretched (EditorFace::background(), settled.x, settled.y);
        const auto face = EditorFace::compareUncovered (shot, expected, 8);
        EXPECT_LT (face.fractionDifferent(), 0.02) << "mean difference " << face.meanAbsoluteDifference;
        EXPECT_EQ (storedSize(), settled);
    }
}

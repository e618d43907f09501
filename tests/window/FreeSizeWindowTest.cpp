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
    // The plug-in's X window inside the host's, once it is mapped at the size.
    static unsigned long waitForPluginWindow (const XDisplayProbe& probe, DirectVst3View& view, juce::Point<int> size)
    {
        unsigned long window = 0;

        eventually ([&]
        {
            if (window == 0)
                window = probe.findEmbeddedWindow (view.getHostNativeWindow());

            const auto info = probe.describe (window);
            return info.viewable && info.screenBounds.getWidth() == size.x && info.screenBounds.getHeight() == size.y;
        }, 10000);

        return window;
    }

    // The window's pixels once two grabs in a row agree (a resize repaints a
    // little later).
    static juce::Image settledPixels (const XDisplayProbe& probe, unsigned long window)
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

    static void keep (const juce::Image& image, const juce::String& what)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto file = WindowScreenshot::screenshotFolder().getChildFile (juce::String (info->test_suite_name()) + "."
                                                                             + info->name() + "." + what + ".png");
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    static void setSize (DirectVst3View& view, juce::Point<int> size)
    {
        Steinberg::ViewRect rect { 0, 0, size.x, size.y };
        view.getView().onSize (&rect);
    }

    static juce::Point<int> storedSize (DirectVst3Plugin& plugin)
    {
        const auto state = MolvHostTests::pluginStateOf (plugin.getComponentState());
        const auto* lastSize = state != nullptr ? state->getChildByName ("lastSize") : nullptr;
        return lastSize != nullptr ? juce::Point<int> (lastSize->getIntAttribute ("width"), lastSize->getIntAttribute ("height"))
                                   : juce::Point<int> (-1, -1);
    }
};

TEST_F (FreeSizeWindowTest, AHostThatIgnoresTheRequestShowsTheWholeFaceCentredInItsWindow)
{
    XDisplayProbe probe;
    auto plugin = DirectVst3Plugin::load();
    ASSERT_NE (plugin, nullptr);
    auto view = DirectVst3View::open (*plugin, DirectVst3View::Host::ignores);
    ASSERT_NE (view, nullptr);

    const auto window = waitForPluginWindow (probe, *view, { 600, 300 });
    ASSERT_NE (window, 0u);

    // No hover, so the footer says nothing in either picture.
    XInput::moveTo ({ 2700, 1500 });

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
        setSize (*view, { c.face.getWidth(), c.face.getHeight() });
        ASSERT_EQ (waitForPluginWindow (probe, *view, { c.face.getWidth(), c.face.getHeight() }), window);
        const auto reference = settledPixels (probe, window);
        keep (reference, name + ".reference");

        setSize (*view, c.size);
        ASSERT_EQ (waitForPluginWindow (probe, *view, c.size), window);
        const auto shot = settledPixels (probe, window);
        keep (shot, name);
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
            EXPECT_GT ((double) edgePixels / marginPixels, 0.98);

        EXPECT_EQ (storedSize (*plugin), juce::Point<int> (c.face.getWidth(), c.face.getHeight()));
    }
}

TEST_F (FreeSizeWindowTest, AHostThatFollowsEndsWithTheFaceOverItsWholeWindow)
{
    XDisplayProbe probe;
    auto plugin = DirectVst3Plugin::load();
    ASSERT_NE (plugin, nullptr);
    auto view = DirectVst3View::open (*plugin, DirectVst3View::Host::follows);
    ASSERT_NE (view, nullptr);

    const auto window = waitForPluginWindow (probe, *view, { 600, 300 });
    ASSERT_NE (window, 0u);
    XInput::moveTo ({ 2700, 1500 });

    for (const auto& [given, settled] : { std::pair (juce::Point<int> (700, 500), juce::Point<int> (700, 350)),
                                           std::pair (juce::Point<int> (1000, 400), juce::Point<int> (800, 400)) })
    {
        const auto name = juce::String (given.x) + "x" + juce::String (given.y);
        SCOPED_TRACE (name);
        setSize (*view, given);

        ASSERT_EQ (waitForPluginWindow (probe, *view, settled), window);
        const auto shot = settledPixels (probe, window);
        keep (shot, name);

        // The face stretched over the whole window, as at any 2:1 size.
        const auto expected = WindowScreenshot::stretched (EditorFace::background(), settled.x, settled.y);
        const auto face = EditorFace::compareUncovered (shot, expected, 8);
        EXPECT_LT (face.fractionDifferent(), 0.02) << "mean difference " << face.meanAbsoluteDifference;
        EXPECT_EQ (storedSize (*plugin), settled);
    }
}

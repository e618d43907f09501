// The editor's view sized as some Linux hosts size it: onSize with whatever
// the host window is, without asking checkSizeConstraint first, through the
// bundle's own interfaces, with a host that follows the editor's resize
// requests, one that ignores them and one that answers with sizes of its own.

#include "DirectVst3View.h"
#include "HostTestSupport.h"

#include <gtest/gtest.h>

// Last: its macros (None, Status, ...) clash with names in the headers above.
#include <X11/Xlib.h>

using namespace Steinberg;

namespace
{
    // Without a window manager the X server answers some of the framework's
    // requests with errors; libX11's default handler would end the process.
    int ignoreXError (Display*, XErrorEvent*)   { return 0; }

    juce::Rectangle<int> rectangleOf (const ViewRect& r)
    {
        return juce::Rectangle<int>::leftTopRightBottom (r.left, r.top, r.right, r.bottom);
    }

    // The plug-in's stored editor size, from its state as a host saves it.
    juce::Point<int> storedSize (DirectVst3Plugin& plugin)
    {
        return MolvHostTests::storedEditorSize (plugin.getComponentState());
    }

    const char* nameOf (DirectVst3View::Host host)
    {
        switch (host)
        {
            case DirectVst3View::Host::follows:   return "host follows";
            case DirectVst3View::Host::ignores:   return "host ignores";
            case DirectVst3View::Host::insists:   return "host insists";
        }

        return "";
    }
}

class EditorViewSizeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! DirectVst3View::hasDisplay())
            GTEST_SKIP() << "no DISPLAY: the editor view needs an X server";

        static const auto handlerInstalled = [] { XSetErrorHandler (ignoreXError); return true; }();
        juce::ignoreUnused (handlerInstalled);
    }
};

TEST_F (EditorViewSizeTest, SizesOfAnyShapeKeepTheFaceAndAskTheHostOnceToFollow)
{
    struct Case { const char* name; ViewRect given; juce::Rectangle<int> request; juce::Point<int> stored; };
    const Case cases[] {
        { "too tall",           { 0, 0, 700, 500 },         { 0, 0, 700, 350 },     { 700, 350 } },
        { "too wide",           { 0, 0, 1000, 400 },        { 0, 0, 800, 400 },     { 800, 400 } },
        { "a strip",            { 0, 0, 5000, 100 },        { 0, 0, 200, 100 },     { 200, 100 } },
        { "empty",              { 0, 0, 0, 0 },             { 0, 0, 200, 100 },     { 200, 100 } },
        { "negative",           { 0, 0, -300, -200 },       { 0, 0, 200, 100 },     { 200, 100 } },
        { "inverted",           { 600, 0, 100, 300 },       { 600, 0, 200, 100 },   { 200, 100 } },
        { "huge",               { 0, 0, 100000, 50000 },    { 0, 0, 1200, 600 },    { 1200, 600 } },
        { "odd width, taller",  { 0, 0, 701, 400 },         { 0, 0, 701, 351 },     { 701, 351 } },
    };

    for (const auto host : { DirectVst3View::Host::follows, DirectVst3View::Host::ignores, DirectVst3View::Host::insists })
    {
        SCOPED_TRACE (nameOf (host));
        auto plugin = DirectVst3Plugin::load();
        ASSERT_NE (plugin, nullptr);
        auto view = DirectVst3View::open (*plugin, host);
        ASSERT_NE (view, nullptr);
        EXPECT_EQ (view->getSize(), juce::Rectangle<int> (600, 300));

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.name);
            view->forgetRequests();
            auto given = c.given;
            ASSERT_EQ (view->getView().onSize (&given), kResultTrue);

            // Not from inside the host's onSize: hosts may ignore that.
            EXPECT_TRUE (view->getRequests().empty());
            view->settle (1);

            // One request, for the largest 2:1 size within the limits that
            // fits (the minimum when nothing does), and none from inside the
            // answer to it.
            ASSERT_EQ (view->getRequests().size(), 1u);
            EXPECT_EQ (view->getRequests().front(), c.request);
            EXPECT_EQ (view->getDeepestNesting(), 0);

            // The editor takes what the host gives last: the following and
            // the insisting host answer at once, the other keeps its size
            // (an X window has at least a pixel, and none is made larger than
            // all the screens together).
            if (host == DirectVst3View::Host::ignores)
            {
                const auto screens = juce::Desktop::getInstance().getDisplays().getTotalBounds (false);
                const auto width = juce::jlimit (0, screens.getWidth(), c.given.getWidth());
                const auto height = juce::jlimit (0, screens.getHeight(), c.given.getHeight());
                EXPECT_NEAR (view->getSize().getWidth(), width, width <= 1 ? 1 : 0);
                EXPECT_NEAR (view->getSize().getHeight(), height, height <= 1 ? 1 : 0);
            }
            else
            {
                const auto answer = host == DirectVst3View::Host::follows ? c.request : DirectVst3View::insistedSize (c.request);
                EXPECT_EQ (view->getSize(), answer.withZeroOrigin());
            }

            // The stored size is always the face's, one the editor chooses itself.
            EXPECT_EQ (storedSize (*plugin), c.stored);

            // The same size again asks a host that did not follow nothing more.
            if (host == DirectVst3View::Host::ignores)
            {
                auto again = c.given;
                view->getView().onSize (&again);
                view->settle (1);
                EXPECT_EQ (view->getRequests().size(), 1u);
            }
        }

        // No size at all is refused and changes nothing.
        view->forgetRequests();
        const auto before = view->getSize();
        EXPECT_EQ (view->getView().onSize (nullptr), kResultFalse);
        view->settle (0);
        EXPECT_TRUE (view->getRequests().empty());
        EXPECT_EQ (view->getSize(), before);
    }
}

TEST_F (EditorViewSizeTest, SizesTheEditorWouldChooseAskNothing)
{
    auto plugin = DirectVst3Plugin::load();
    ASSERT_NE (plugin, nullptr);
    auto view = DirectVst3View::open (*plugin, DirectVst3View::Host::ignores);
    ASSERT_NE (view, nullptr);

    // 2:1 within the limits, either rounding of an odd width's half included.
    for (const auto size : { juce::Point<int> (800, 400), juce::Point<int> (1200, 600), juce::Point<int> (200, 100),
                             juce::Point<int> (701, 350), juce::Point<int> (701, 351) })
    {
        SCOPED_TRACE (size.toString());
        view->forgetRequests();
        ViewRect rect { 0, 0, size.x, size.y };
        ASSERT_EQ (view->getView().onSize (&rect), kResultTrue);
        view->settle (0);
        EXPECT_TRUE (view->getRequests().empty());
        EXPECT_EQ (view->getSize(), juce::Rectangle<int> (size.x, size.y));
        EXPECT_EQ (storedSize (*plugin), size);
    }

    // A host that asks checkSizeConstraint first and sets what it gives, as
    // before: the checked size, and no request.
    for (const auto size : { juce::Point<int> (700, 500), juce::Point<int> (1000, 400), juce::Point<int> (5000, 100) })
    {
        SCOPED_TRACE ("checked " + size.toString());
        view->forgetRequests();
        ViewRect rect { 0, 0, size.x, size.y };
        ASSERT_EQ (view->getView().checkSizeConstraint (&rect), kResultTrue);
        const auto checked = rectangleOf (rect);
        EXPECT_EQ (checked.getWidth(), 2 * checked.getHeight());
        ASSERT_EQ (view->getView().onSize (&rect), kResultTrue);
        view->settle (0);
        EXPECT_TRUE (view->getRequests().empty());
        EXPECT_EQ (view->getSize(), checked);
        EXPECT_EQ (storedSize (*plugin), juce::Point<int> (checked.getWidth(), checked.getHeight()));
    }
}

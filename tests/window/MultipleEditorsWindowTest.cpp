// Several instances of the built bundle in one host process, each with its
// editor in a window of its own, while their transports play. Hosts give every
// plug-in view the same run loop, so closing one view must leave the others
// served: their highlights keep moving and they keep taking clicks and keys.

#include "AmpStepRow.h"
#include "WindowTest.h"

#include <memory>
#include <vector>

using namespace MolvWindowTests;

namespace
{
    constexpr int editorWidth = 1000, editorHeight = 500;

    // Side by side and below, clear of each other on the 2800 x 1600 screen.
    const juce::Point<int> windowPositions[] { { 40, 40 }, { 1100, 40 }, { 40, 640 } };

    juce::String ampId (int step)    { return "AMP_ROWS0" + juce::String (step); }

    // Whether the plug-in's own message thread runs: the framework starts it
    // while no view of the plug-in is open, and hands its work to the host's
    // thread while one is. Its name is longer than Linux keeps, so it carries
    // the process's name; every other thread here beside the main one has a
    // name of its own.
    bool pluginMessageThreadRuns()
    {
        const auto processName = juce::File ("/proc/self/comm").loadFileAsString();
        int carryingIt = 0;

        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            if (task.getChildFile ("comm").loadFileAsString() == processName)
                ++carryingIt;

        return carryingIt > 1;
    }
}

class MultipleEditorsWindowTest : public WindowTest
{
protected:
    // The given number of instances, each with its editor open at 1000 x 500
    // and its transport playing.
    bool openInstances (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            PluginWindowSession::Options options;
            options.screenPosition = windowPositions[i];
            auto& session = *sessions.emplace_back (std::make_unique<PluginWindowSession> (options));

            if (! session.openEditor() || session.resizeFromHost (editorWidth, editorHeight).getWidth() != editorWidth)
                return false;

            session.startTransport (120.0);
        }

        sessions.front()->moveMouseAway();
        return true;
    }

    // The one step highlighted as playing, or -1 when the screenshot shows
    // none or several (a capture between two pictures of a step change).
    static int playingStep (PluginWindowSession& session)
    {
        const auto playing = AmpStepRow::stepsThatLook (session.screenshot(), AmpStepRow::Look::playing);
        return playing.size() == 1 ? playing.front() : -1;
    }

    // At 120 bpm a step lasts 125 ms: a served editor shows another step
    // within a second.
    bool highlightMoves (PluginWindowSession& session)
    {
        int first = -1;

        if (! eventually ([&] { return (first = playingStep (session)) >= 0; }))
            return false;

        return eventually ([&] { const auto now = playingStep (session); return now >= 0 && now != first; }, 1500);
    }

    // A click on a step switches it off, and the undo key switches it back on.
    bool takesClickAndUndoKey (PluginWindowSession& session, int step)
    {
        const auto id = ampId (step);

        if (session.getParameter (id) != 1.0f)
        {
            ADD_FAILURE() << id << " is not on to begin with";
            return false;
        }

        session.click (AmpStepRow::centre (step));

        if (! session.waitForParameter (id, 0.0f))
        {
            ADD_FAILURE() << "the click on step " << step << " did nothing";
            return false;
        }

        session.key ("ctrl+z");

        if (! session.waitForParameter (id, 1.0f))
        {
            ADD_FAILURE() << "the undo key after the click on step " << step << " did nothing";
            return false;
        }

        session.moveMouseAway();
        return true;
    }

    // Every instance whose editor is open keeps painting and taking input;
    // each is told by its number and what happened before.
    void expectOpenEditorsServed (const juce::String& after, int step)
    {
        for (size_t i = 0; i < sessions.size(); ++i)
        {
            auto& session = *sessions[i];

            if (! session.isEditorOpen())
                continue;

            SCOPED_TRACE ("editor " + juce::String ((int) i + 1) + " after " + after);
            EXPECT_TRUE (highlightMoves (session)) << "the highlight stopped";
            EXPECT_TRUE (takesClickAndUndoKey (session, step));
            keepScreenshot (session, "editor-" + juce::String ((int) i + 1) + "-after-" + after.replaceCharacter (' ', '-'));
        }
    }

    std::vector<std::unique_ptr<PluginWindowSession>> sessions;
};

TEST_F (MultipleEditorsWindowTest, ClosingEitherOfTwoEditorsLeavesTheOtherWorking)
{
    for (const auto closedFirst : { 0, 1 })
    {
        SCOPED_TRACE ("closing editor " + juce::String (closedFirst + 1) + " first");
        sessions.clear();
        ASSERT_TRUE (openInstances (2));
        expectOpenEditorsServed ("opening", 5);

        sessions[(size_t) closedFirst]->closeEditor();
        expectOpenEditorsServed ("closing one", 9);

        // The closed one opens again beside it, and both work.
        ASSERT_TRUE (sessions[(size_t) closedFirst]->openEditor());
        sessions[(size_t) closedFirst]->resizeFromHost (editorWidth, editorHeight);
        sessions.front()->moveMouseAway();
        expectOpenEditorsServed ("reopening", 13);
    }
}

TEST_F (MultipleEditorsWindowTest, ClosingTheMiddleOfThreeEditorsLeavesTheOthersWorkingAndTheLastHandsBack)
{
    {
        // The check itself: before any view opens, the plug-in's thread runs.
        PluginWindowSession withoutView;
        ASSERT_TRUE (withoutView.isReady());
        ASSERT_TRUE (pluginMessageThreadRuns());
    }

    ASSERT_TRUE (openInstances (3));
    EXPECT_FALSE (pluginMessageThreadRuns()) << "the host's thread should serve the plug-in while its views are open";

    sessions[1]->closeEditor();
    expectOpenEditorsServed ("closing the middle one", 5);

    sessions[0]->closeEditor();
    expectOpenEditorsServed ("closing the first one", 9);

    // With every view closed, the plug-in serves its own messages again.
    sessions[2]->closeEditor();
    EXPECT_TRUE (eventually (pluginMessageThreadRuns)) << "no message thread serves the plug-in with its views closed";

    // And a view opened after that is served by the host again.
    ASSERT_TRUE (sessions[1]->openEditor());
    sessions[1]->resizeFromHost (editorWidth, editorHeight);
    sessions[1]->moveMouseAway();
    expectOpenEditorsServed ("opening one again", 13);
    EXPECT_FALSE (pluginMessageThreadRuns());
}

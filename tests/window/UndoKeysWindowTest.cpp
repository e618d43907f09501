// "ctrl + z" and "ctrl + y" in a real host window, sent as real key events:
// they reach the editor while its window is active, with or without a click
// into it, and every other key still reaches the host.

#include "WindowTest.h"

using namespace MolvWindowTests;

class UndoKeysWindowTest : public WindowTest {};

namespace
{
    constexpr auto mix = "MIXS0";

    // The parameter state is written into the undo history by the plug-in's
    // periodic flush, which slows down to twice a second when idle.
    constexpr int flushMs = 700;

    float defaultOf (PluginWindowSession& session, const char* id)
    {
        auto* parameter = session.findParameter (id);
        return parameter != nullptr ? parameter->getDefaultValue() : -1.0f;
    }

    bool hostSaw (const HostWindow& window, const juce::String& description)
    {
        const auto wanted = juce::KeyPress::createFromDescription (description);

        for (const auto& key : window.getKeysSeenByHost())
            if (key == wanted)
                return true;

        return false;
    }

    // A change from the host's side, settled into the undo history.
    void changeFromHost (PluginWindowSession& session, float value)
    {
        session.setParameter (mix, value);
        ASSERT_TRUE (session.waitForParameter (mix, value));
        session.pump (flushMs);
    }

    void expectUndoAndRedoByKeys (PluginWindowSession& session, float before, float after)
    {
        session.key ("ctrl+z");
        EXPECT_TRUE (session.waitForParameter (mix, before)) << "ctrl+z did not undo: " << session.getParameter (mix);

        session.key ("ctrl+y");
        EXPECT_TRUE (session.waitForParameter (mix, after)) << "ctrl+y did not redo: " << session.getParameter (mix);

        // The host's own widget never saw them.
        EXPECT_FALSE (hostSaw (session.getHostWindow(), "ctrl + z"));
        EXPECT_FALSE (hostSaw (session.getHostWindow(), "ctrl + y"));
    }
}

TEST_F (UndoKeysWindowTest, UndoAndRedoKeysWorkRightAfterOpeningWithTheMouseElsewhere)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    session.moveMouseAway();
    ASSERT_TRUE (session.hostHasKeyboardFocus());

    const auto before = defaultOf (session, mix);
    changeFromHost (session, 0.25f);
    expectUndoAndRedoByKeys (session, before, 0.25f);

    // Taking the keys moved no focus.
    EXPECT_TRUE (session.hostHasKeyboardFocus());
}

TEST_F (UndoKeysWindowTest, UndoAndRedoKeysWorkWithTheMouseOverTheEditorWithoutAClick)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    session.moveMouseTo ({ 300, 150 });

    const auto before = defaultOf (session, mix);
    changeFromHost (session, 0.4f);
    expectUndoAndRedoByKeys (session, before, 0.4f);
    EXPECT_TRUE (session.hostHasKeyboardFocus());
}

TEST_F (UndoKeysWindowTest, UndoAndRedoKeysWorkAfterAClickIntoTheEditor)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());

    // The click moves the keyboard focus into the plug-in's view for a moment;
    // with nothing there to type into, the host has it back at once.
    session.click (session.getEditorLogicalBounds().getCentre());
    EXPECT_TRUE (eventually ([&] { return session.hostHasKeyboardFocus(); }));

    const auto before = defaultOf (session, mix);
    changeFromHost (session, 0.6f);
    expectUndoAndRedoByKeys (session, before, 0.6f);
}

TEST_F (UndoKeysWindowTest, UndoAndRedoKeysWorkWhileThePluginViewHasTheKeyboardFocus)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    session.moveMouseTo ({ 300, 150 });

    session.focusPluginWindow();
    ASSERT_TRUE (eventually ([&] { return session.pluginHasKeyboardFocus(); }));

    const auto before = defaultOf (session, mix);
    changeFromHost (session, 0.7f);
    expectUndoAndRedoByKeys (session, before, 0.7f);
}

TEST_F (UndoKeysWindowTest, ControlShiftZIsNotUndo)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    session.moveMouseTo ({ 300, 150 });
    changeFromHost (session, 0.3f);

    session.key ("ctrl+shift+z");

    // It stays the host's.
    EXPECT_TRUE (eventually ([&] { return hostSaw (session.getHostWindow(), "ctrl + shift + z"); }));
    EXPECT_NEAR (session.getParameter (mix), 0.3f, 1.0e-4f);
}

TEST_F (UndoKeysWindowTest, OtherKeysStillReachTheHost)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    auto& field = session.getHostWindow().getHostField();

    // With the mouse over the editor, not clicked: typing goes to the host.
    session.moveMouseTo ({ 300, 150 });
    session.type ("ab");
    EXPECT_TRUE (eventually ([&] { return field.getText() == "ab"; })) << field.getText();

    // After a click into the editor, with the mouse still over it.
    session.click ({ 300, 150 });
    EXPECT_TRUE (eventually ([&] { return session.hostHasKeyboardFocus(); }));
    session.type ("cd");
    EXPECT_TRUE (eventually ([&] { return field.getText() == "abcd"; })) << field.getText();

    // The view holding the focus (as a text field of the editor would make it
    // do) gives it back when the mouse leaves the editor.
    session.focusPluginWindow();
    ASSERT_TRUE (eventually ([&] { return session.pluginHasKeyboardFocus(); }));
    session.moveMouseToHostStrip();
    EXPECT_TRUE (eventually ([&] { return session.hostHasKeyboardFocus(); }));

    // Entering and leaving again, without a click, leaves the host alone.
    session.moveMouseTo ({ 100, 100 });
    session.moveMouseAway();
    EXPECT_TRUE (session.hostHasKeyboardFocus());
    session.key ("space");
    session.type ("e");
    EXPECT_TRUE (eventually ([&] { return field.getText() == "abcd e"; })) << field.getText();
}

TEST_F (UndoKeysWindowTest, TheKeysBelongToTheEditorOfTheActiveWindowOnly)
{
    PluginWindowSession::Options upper, lower;
    upper.screenPosition = { 40, 40 };
    lower.screenPosition = { 40, 420 };

    PluginWindowSession a (upper), b (lower);
    ASSERT_TRUE (a.openEditor());
    ASSERT_TRUE (b.openEditor());

    const auto before = defaultOf (a, mix);
    changeFromHost (a, 0.25f);
    changeFromHost (b, 0.5f);
    a.moveMouseAway();

    // The window manager activates the upper window: its editor undoes.
    a.activateHostWindow();
    a.key ("ctrl+z");
    EXPECT_TRUE (a.waitForParameter (mix, before));
    EXPECT_NEAR (b.getParameter (mix), 0.5f, 1.0e-4f);

    // Then the lower one.
    b.activateHostWindow();
    b.key ("ctrl+z");
    EXPECT_TRUE (b.waitForParameter (mix, before));
    EXPECT_NEAR (a.getParameter (mix), before, 1.0e-4f);

    // A window without the plug-in keeps its keys.
    HostWindow other ({ 700, 40 });
    ASSERT_TRUE (eventually ([&] { return a.getProbe().describe (other.getNativeWindow()).viewable; }));
    a.getProbe().setFocusWindow (other.getNativeWindow());
    other.getHostField().grabKeyboardFocus();
    a.pump (100);
    a.key ("ctrl+y");
    EXPECT_TRUE (eventually ([&] { return hostSaw (other, "ctrl + y"); }));
    EXPECT_NEAR (a.getParameter (mix), before, 1.0e-4f);
    EXPECT_NEAR (b.getParameter (mix), before, 1.0e-4f);
}

TEST_F (UndoKeysWindowTest, AClosedEditorLeavesTheKeysToTheHostWindow)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    changeFromHost (session, 0.25f);

    // The host keeps its window and removes the view from it.
    session.closeEditor (true);
    session.getHostWindow().getHostField().grabKeyboardFocus();
    session.key ("ctrl+z");
    EXPECT_TRUE (eventually ([&] { return hostSaw (session.getHostWindow(), "ctrl + z"); }));
    EXPECT_NEAR (session.getParameter (mix), 0.25f, 1.0e-4f);

    // A new view in the same window takes them again.
    ASSERT_TRUE (session.openEditor());
    session.key ("ctrl+z");
    EXPECT_TRUE (session.waitForParameter (mix, defaultOf (session, mix)));
}

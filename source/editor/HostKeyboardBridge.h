#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace Brevant
{
    // Keys for an editor that lives inside a host's window on X11.
    //
    // A plug-in's view is a child window of the host's, and X gives key
    // presses to the one window that has the keyboard focus: right after the
    // view opens that is a window of the host, so the editor sees no key at
    // all, and after a click into the view (which makes the view take the
    // focus) the host sees none. This bridge mends both, without taking the
    // focus itself:
    //
    // - The few key presses the editor uses (its shortcuts) are taken from the
    //   whole top-level window the editor sits in, through a passive key grab
    //   on that window: the X server hands exactly those presses to the
    //   bridge whenever the keyboard focus is anywhere in that window, and
    //   every other key goes where it always went. The bridge offers each one
    //   to the component of the editor that has the keyboard focus (or to the
    //   editor), through the normal keyPressed chain.
    // - A click into the view moves the keyboard focus into it (the framework
    //   does that on every click). Right after the click, and when the mouse
    //   leaves the editor, the focus goes back to the host window that had it,
    //   so the host's own keys (its transport, its shortcuts) keep working.
    //   While a text field of the editor is being typed into or a menu is
    //   open, that waits until the typing or the menu is over.
    //
    // Everything runs on the message thread. Without an X display, or for an
    // editor that is not on screen, it does nothing.
    class HostKeyboardBridge : private juce::MouseListener,
                               private juce::ComponentListener,
                               private juce::Timer
    {
    public:
        // The key presses to take: printable keys with modifiers, such as
        // "ctrl + z". The exact modifiers must match (caps lock and num lock
        // aside), as for juce::KeyPress::operator==.
        HostKeyboardBridge (juce::Component& editor, juce::Array<juce::KeyPress> keysToTake);
        ~HostKeyboardBridge() override;

        // The X window whose keys are taken now (0 while none is).
        unsigned long getGrabWindow() const noexcept   { return grabWindow; }

        // Shared by every bridge of the process: one X connection of its own
        // (JUCE's drops events for windows that are not its own).
        struct Connection;

    private:
        void componentParentHierarchyChanged (juce::Component&) override;
        void componentVisibilityChanged (juce::Component&) override;
        void timerCallback() override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;

        // Finds the editor's top-level X window and takes the keys there; true
        // once that is settled (grabbed, or nothing to grab).
        bool attach();
        void detach();

        unsigned long getViewWindow() const;
        bool viewHasKeyboardFocus() const;
        bool editorIsTakingTypedInput() const;
        // Gives the keyboard back to the host unless the editor is busy (a
        // mouse button down, a menu open, a text field typed into); false
        // while it is busy, so the caller tries again later. After a click,
        // also when no window has the keyboard any more (a menu of the editor
        // had it and closed).
        bool giveKeyboardBackIfIdle (bool alsoFromNowhere = false);
        void retryHandBackSoon();

        friend struct Connection;
        void handleKey (const juce::KeyPress& key);

        juce::Component& editor;
        juce::Array<juce::KeyPress> keys;
        std::shared_ptr<Connection> connection;
        unsigned long grabWindow = 0;
        unsigned long hostFocusWindow = 0;
        juce::uint32 lastEntered = 0;
        bool mouseInside = false;
        int attachAttempts = 0;
        bool attachPending = false;
        int handBackTicks = 0;

        static constexpr int timerPeriodMs = 50;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostKeyboardBridge)
    };
}

#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

namespace MolvWindowTests
{
    // Real input through xdotool: XTest events that the X server delivers to
    // whatever window has the pointer or the keyboard focus, exactly like a
    // user's. (xdotool's "--window" variants send synthetic events instead,
    // which JUCE ignores; they are deliberately not offered.) Points are screen
    // coordinates in physical pixels. Every call returns once xdotool has
    // handed its events to the server; the caller pumps its message loop for
    // them to arrive.
    class XInput
    {
    public:
        static void moveTo (juce::Point<int> screenPosition);
        static void click (juce::Point<int> screenPosition, int button = 1);
        static void doubleClick (juce::Point<int> screenPosition);

        // Presses at one point, moves in steps to the other and releases there.
        static void drag (juce::Point<int> from, juce::Point<int> to, int steps = 8);

        // Positive clicks scroll up (wheel away from the user), negative down.
        static void scroll (juce::Point<int> screenPosition, int clicks);

        static void pressButton (int button = 1);
        static void releaseButton (int button = 1);

        // xdotool key names joined by "+", e.g. "ctrl+z", "ctrl+shift+z", "space".
        static void key (const juce::String& combination);
        static void type (const juce::String& text);

        // Gives a window the keyboard focus (xdotool windowfocus).
        static void focusWindow (unsigned long window);

        // Runs xdotool with the given arguments; false (with a test failure)
        // when it is missing or fails.
        static bool run (const juce::StringArray& arguments);
    };
}

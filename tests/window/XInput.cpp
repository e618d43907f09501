/*
 * Turns each input action into one or more xdotool processes, which run() starts, waits for and
 * checks. Actions at a point go through moveTo() first, which holds back until the X server
 * reports the pointer there, so that the button events that follow land on the right window.
 */
#include "XInput.h"
#include "XDisplayProbe.h"

#include <gtest/gtest.h>

namespace MolvWindowTests
{
    namespace
    {
        juce::String xdotool()
        {
            const juce::File debianPath ("/usr/bin/xdotool");
            return debianPath.existsAsFile() ? debianPath.getFullPathName() : juce::String ("xdotool");
        }

    }

    bool XInput::run (const juce::StringArray& arguments)
    {
        // The arguments go to the process as a list without a shell, so typed text needs no
        // quoting.
        juce::StringArray command (xdotool());
        command.addArray (arguments);

        juce::ChildProcess process;

        if (! process.start (command, juce::ChildProcess::wantStdErr))
        {
            ADD_FAILURE() << "could not start " << command.joinIntoString (" ");
            return false;
        }

        const auto errors = process.readAllProcessOutput();

        if (! process.waitForProcessToFinish (10000) || process.getExitCode() != 0)
        {
            ADD_FAILURE() << command.joinIntoString (" ") << " failed: " << errors;
            return false;
        }

        return true;
    }

    void XInput::moveTo (juce::Point<int> p)
    {
        // xdotool's own --sync waits for the pointer to leave where it was, which
        // never happens when it is already at the target.
        run ({ "mousemove", juce::String (p.x), juce::String (p.y) });

        // One connection is opened on the first call and reused by later ones.
        static const XDisplayProbe probe;
        // The deadline ends the wait for a point the pointer cannot reach, such as one outside the
        // screen.
        const auto end = juce::Time::getMillisecondCounter() + 2000;

        while (probe.getPointerPosition() != p && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (2);
    }

    void XInput::click (juce::Point<int> p, int button)
    {
        moveTo (p);
        run ({ "click", juce::String (button) });
    }

    void XInput::doubleClick (juce::Point<int> p)
    {
        moveTo (p);
        run ({ "click", "--repeat", "2", "--delay", "60", "1" });
    }

    void XInput::drag (juce::Point<int> from, juce::Point<int> to, int steps)
    {
        moveTo (from);
        pressButton (1);

        // With no steps the button would be released at the starting point.
        steps = juce::jmax (1, steps);

        // Multiplying before dividing makes the last step land exactly on the target: from x 10 to
        // 50 in 8 steps gives 15, 20, up to 50. Each step waits for the pointer, so the motion is
        // a series of separate positions.
        for (int i = 1; i <= steps; ++i)
            moveTo (from + (to - from) * i / steps);

        releaseButton (1);
    }

    void XInput::scroll (juce::Point<int> p, int clicks)
    {
        if (clicks == 0)
            return;

        moveTo (p);
        // X reports the wheel as buttons, 4 for up and 5 for down; -3 clicks become three presses
        // of button 5.
        run ({ "click", "--repeat", juce::String (std::abs (clicks)), "--delay", "30", clicks > 0 ? "4" : "5" });
    }

    void XInput::pressButton (int button)     { run ({ "mousedown", juce::String (button) }); }
    void XInput::releaseButton (int button)   { run ({ "mouseup", juce::String (button) }); }

    void XInput::key (const juce::String& combination)
    {
        run ({ "key", "--delay", "30", combination });
    }

    void XInput::type (const juce::String& text)
    {
        // "--": a text that starts with a minus is no option.
        run ({ "type", "--delay", "30", "--", text });
    }

    void XInput::focusWindow (unsigned long window)
    {
        run ({ "windowfocus", juce::String (window) });
    }
}

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace MolvWindowTests
{
    // The test's own connection to the X server of DISPLAY, apart from the
    // host's and the plug-in's: it looks at windows the way xwininfo does and
    // stands in for the window manager that Xvfb lacks. X window ids are plain
    // unsigned longs here so that no X header leaks into the tests.
    class XDisplayProbe
    {
    public:
        using WindowId = unsigned long;

        XDisplayProbe();
        ~XDisplayProbe();

        // An error handler that counts X errors and ignores them. Without one,
        // libX11's default handler ends the process at the first error, and
        // JUCE asks for window-manager atoms that Xvfb answers with errors. Also
        // makes libX11 thread-safe; call it before anything opens a display.
        static void installErrorHandler();
        static int getNumberOfErrors() noexcept;

        // False when DISPLAY names no reachable server.
        bool isOpen() const noexcept   { return display != nullptr; }

        struct WindowInfo
        {
            WindowId id = 0;
            juce::Rectangle<int> screenBounds;   // physical pixels
            bool viewable = false;
        };

        // Position on screen and size, or an empty info for an unknown window.
        WindowInfo describe (WindowId window) const;

        std::vector<WindowId> childrenOf (WindowId window) const;
        WindowId parentOf (WindowId window) const;
        bool isSameOrAncestor (WindowId ancestor, WindowId window) const;

        // The first window below the given one (depth first) that carries the
        // XEmbed information a JUCE peer publishes: the plug-in's view inside a
        // host window. 0 when there is none yet.
        WindowId findEmbeddedWindow (WindowId hostWindow) const;

        // A viewable top-level window (a child of the root) whose title is
        // exactly the given one, such as a dialog the plug-in opened; 0 when
        // there is none.
        WindowId findTopLevelWindow (const juce::String& title) const;

        // Where the pointer is on screen.
        juce::Point<int> getPointerPosition() const;

        // The window that has the keyboard focus (0 for none, 1 for the
        // pointer root).
        WindowId getFocusWindow() const;

        // Gives the keyboard focus to a window, as a window manager does when it
        // activates a top-level window.
        void setFocusWindow (WindowId window) const;

        // The pixels of a window's area as the server holds them, or an invalid
        // image. Cheap enough to poll while waiting for a first paint.
        juce::Image grabPixels (WindowId window) const;

        void sync() const;

    private:
        void* display = nullptr;

        JUCE_DECLARE_NON_COPYABLE (XDisplayProbe)
    };
}

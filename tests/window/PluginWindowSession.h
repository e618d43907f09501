#pragma once

#include "HostWindow.h"
#include "RealtimeTransport.h"
#include "XDisplayProbe.h"
#include "HostedPlugin.h"
#include "support/ScopedTemporaryHome.h"

#include <functional>
#include <memory>

namespace MolvWindowTests
{
    // One fresh, prepared instance of the built bundle and its editor in a real
    // host window under the X server of DISPLAY, with everything a window test
    // does to it: open, close and reopen the editor, find the plug-in's own X
    // window, send real mouse and key input at points in the editor's own
    // coordinates, take screenshots, set and read parameters as the host, and
    // run a transport. Construct one per test, on the test's (the host's
    // message) thread; each has its own temporary HOME.
    class PluginWindowSession
    {
    public:
        struct Options
        {
            // Top-left corner of the host window on screen, in physical pixels.
            juce::Point<int> screenPosition { 40, 40 };

            // Desktop scale: the host's global scale factor and the scale it
            // passes on to the plug-in's view.
            float scale = 1.0f;

            double sampleRate = 48000.0;
            int blockSize = 512;
        };

        PluginWindowSession();
        explicit PluginWindowSession (Options options);
        ~PluginWindowSession();

        // False (with a test failure) when the bundle could not be loaded or no
        // X server is reachable. Tests skip when there is no DISPLAY at all.
        bool isReady() const noexcept   { return plugin != nullptr && probe.isOpen(); }
        static bool hasDisplay();

        //==============================================================================
        // The editor in its host window.

        // Opens the host window at the fixed position, lets the "window manager"
        // activate it, shows the plug-in's editor in it and waits until the
        // plug-in's X window is mapped at the editor's size and painted.
        bool openEditor();

        // Deletes the hosted editor and the host window, as a host closes a
        // plug-in window, and waits until the plug-in's X window is gone. With
        // keepHostWindow the host window stays open and empty (a host that
        // shows plug-in views in a panel of its own window); openEditor then
        // shows the next editor in it.
        void closeEditor (bool keepHostWindow = false);

        bool isEditorOpen() const noexcept   { return hostWindow != nullptr && hostWindow->getEditor() != nullptr; }

        HostWindow& getHostWindow()                    { return *hostWindow; }
        juce::AudioProcessorEditor& getHostedEditor()  { return *hostWindow->getEditor(); }

        // Resizes the editor from the host side (as a host's window frame does)
        // and waits for the plug-in's X window to settle; returns its size in
        // physical pixels.
        juce::Rectangle<int> resizeFromHost (int width, int height);

        // Gives the host's top-level window the keyboard focus, as a window
        // manager does when the user activates it.
        void activateHostWindow();

        //==============================================================================
        // The plug-in's own X window (the XEmbed child of the host window).

        unsigned long getPluginWindow() const noexcept   { return pluginWindow; }
        unsigned long getHostNativeWindow() const;

        // Position on screen and size of the plug-in's window, physical pixels.
        juce::Rectangle<int> getPluginWindowBounds() const;

        // The window that holds the keyboard focus, and whether it lies in the
        // plug-in's window or elsewhere in the host's.
        unsigned long getFocusWindow() const       { return probe.getFocusWindow(); }
        bool pluginHasKeyboardFocus() const;
        bool hostHasKeyboardFocus() const;

        // A point in the editor's own (logical) coordinates on screen.
        juce::Point<int> toScreen (juce::Point<int> editorPoint) const;
        juce::Point<int> toScreen (float proportionX, float proportionY) const;

        // The editor's logical size as the plug-in window shows it.
        juce::Rectangle<int> getEditorLogicalBounds() const;

        //==============================================================================
        // Real input. Points are in the editor's logical coordinates; each call
        // then pumps the message loop briefly so the events are handled.

        void moveMouseTo (juce::Point<int> editorPoint);
        void click (juce::Point<int> editorPoint, int button = 1);
        void doubleClick (juce::Point<int> editorPoint);
        void drag (juce::Point<int> from, juce::Point<int> to, int steps = 8);
        void scroll (juce::Point<int> editorPoint, int clicks);

        // Moves the pointer onto the host's strip above the editor.
        void moveMouseToHostStrip();

        // Moves the pointer well away from both windows.
        void moveMouseAway();

        // Gives the plug-in's window the keyboard focus directly (xdotool
        // windowfocus), as a click into it would, without the click.
        void focusPluginWindow();

        void key (const juce::String& combination);
        void type (const juce::String& text);

        //==============================================================================
        // Screenshots of the plug-in's window (ImageMagick's import). A name keeps
        // the PNG in WindowScreenshot::screenshotFolder().

        juce::Image screenshot (const juce::String& keepAsName = {});

        //==============================================================================
        // Parameters by the plug-in's own string IDs, as the host sees them.

        juce::AudioProcessorParameter* findParameter (const juce::String& id) const;

        // Sets a normalised value as a host's automation or generic editor does.
        void setParameter (const juce::String& id, float normalisedValue);
        void setParameterText (const juce::String& id, const juce::String& text);

        float getParameter (const juce::String& id) const;
        juce::String getParameterText (const juce::String& id) const;

        // Pumps until the parameter's normalised value is within the tolerance
        // of the wanted one; false (no failure) on timeout.
        bool waitForParameter (const juce::String& id, float normalisedValue,
                               float tolerance = 1.0e-4f, int timeoutMs = 2000);

        // The host's state block, and the plug-in's own state tree inside it
        // (what its getStateInformation wrote); invalid when it cannot be read.
        juce::MemoryBlock saveState();
        void restoreState (const juce::MemoryBlock& state);
        juce::ValueTree getPluginStateTree();

        //==============================================================================
        // The audio thread.

        RealtimeTransport& startTransport (double bpm = 120.0);
        void stopTransport();

        //==============================================================================
        // The host's message loop (this thread).

        static void pump (int milliseconds);

        // Pumps until the condition holds; false on timeout.
        static bool pumpUntil (const std::function<bool()>& condition, int timeoutMs);

        // The session's temporary HOME, which holds the plug-in's user folders.
        const juce::File& getHomeFolder() const noexcept   { return home.getFolder(); }

        Brevant::Host::HostedPlugin& getPlugin()      { return *plugin; }
        const XDisplayProbe& getProbe() const         { return probe; }
        const Options& getOptions() const noexcept    { return options; }

    private:
        bool waitForPluginWindow (juce::Rectangle<int> expectedPhysicalSize);

        Options options;
        MolvTests::ScopedTemporaryHome home;
        XDisplayProbe probe;
        std::unique_ptr<Brevant::Host::HostedPlugin> plugin;
        std::unique_ptr<RealtimeTransport> transport;
        std::unique_ptr<HostWindow> hostWindow;
        unsigned long pluginWindow = 0;
        float previousGlobalScale = 1.0f;
    };
}

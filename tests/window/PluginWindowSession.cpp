/*
 * Drives one loaded plug-in and its editor through the real X server, with this thread acting as
 * the host's message loop. Construction loads and prepares the plug-in; openEditor then places its
 * editor in a host window and records the embedded X window in pluginWindow, which the bounds,
 * focus, input and screenshot methods work from. Input methods turn logical editor points into
 * physical screen points, send the events and pump so that handlers run before they return.
 * Waiting goes through pumpUntil, which keeps messages flowing while it polls. Except for closing
 * and stopping, the editor methods need openEditor to have succeeded, and the state and transport
 * methods need a loaded plug-in.
 */
#include "PluginWindowSession.h"
#include "WindowScreenshot.h"
#include "XInput.h"

#include <gtest/gtest.h>

namespace MolvWindowTests
{
    namespace
    {
        // The host window and the plug-in's view take a few frames to map,
        // size and paint; under a loaded machine it can take a while.
        constexpr int windowTimeoutMs = 10000;

        // Long enough for the X server, the plug-in's event handler and a
        // repaint to follow one input event.
        constexpr int settleMs = 120;
    }

    PluginWindowSession::PluginWindowSession()
        : PluginWindowSession (Options {})
    {
    }

    // Each early return leaves plugin null, which is what isReady reports, so a test checks that
    // instead of catching anything. The members are built in declaration order, so the temporary
    // HOME exists before the bundle is loaded.
    PluginWindowSession::PluginWindowSession (Options sessionOptions)
        : options (sessionOptions)
    {
        if (! probe.isOpen())
        {
            ADD_FAILURE() << "no X server at DISPLAY=" << juce::SystemStats::getEnvironmentVariable ("DISPLAY", {});
            return;
        }

        juce::String error;
        plugin = Brevant::Host::HostedPlugin::load (juce::File (MOLV_TEST_BUNDLE), options.sampleRate,
                                                    options.blockSize, error);

        if (plugin == nullptr)
        {
            ADD_FAILURE() << error;
            return;
        }

        // The rate and block size must match those given at load and later to the
        // RealtimeTransport, so all three read the same options.
        if (! plugin->prepareStereo (options.sampleRate, options.blockSize))
        {
            ADD_FAILURE() << "the plug-in refused stereo in and out";
            // Dropping the instance makes isReady false, so no test goes on with an unprepared
            // plug-in.
            plugin.reset();
            return;
        }

        // The global scale belongs to the whole process, so it also affects other sessions alive
        // at the same time. The old value is kept for the destructor to put back.
        previousGlobalScale = juce::Desktop::getInstance().getGlobalScaleFactor();
        juce::Desktop::getInstance().setGlobalScaleFactor (options.scale);
    }

    PluginWindowSession::~PluginWindowSession()
    {
        // The order matters: the transport works on the plug-in's instance and must stop first,
        // and a JUCE editor must be deleted before its processor. The scale goes back only when no
        // editor of this session is left to be resized by it.
        stopTransport();
        closeEditor();
        plugin.reset();
        juce::Desktop::getInstance().setGlobalScaleFactor (previousGlobalScale);

        // Let the plug-in's last messages go before the next test starts.
        pump (50);
    }

    bool PluginWindowSession::hasDisplay()
    {
        // Looks only at the variable; whether a server answers there is for isReady to tell.
        return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
    }

    //==============================================================================
    bool PluginWindowSession::openEditor()
    {
        if (! isReady())
            return false;

        // createEditorIfNeeded hands back the active editor if there is one, and a second
        // unique_ptr would then own it too. Closing first ensures a new editor with one owner,
        // while a host window kept from before stays for reuse. Without a host window this does
        // nothing.
        closeEditor (true);

        if (hostWindow == nullptr)
        {
            // Host windows are placed in physical pixels; the component's
            // position is logical.
            hostWindow = std::make_unique<HostWindow> ((options.screenPosition.toFloat() / options.scale).roundToInt());

            if (! pumpUntil ([this] { return probe.describe (getHostNativeWindow()).viewable; }, windowTimeoutMs))
            {
                ADD_FAILURE() << "the host window was never mapped";
                return false;
            }

            // Only a new host window is activated, and its own text field takes the focus, so the
            // keyboard starts with the host and not with the plug-in. A reused window keeps the
            // focus as it is.
            activateHostWindow();
            hostWindow->getHostField().grabKeyboardFocus();
        }

        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->getInstance().createEditorIfNeeded());

        if (editor == nullptr)
        {
            ADD_FAILURE() << "the plug-in made no editor";
            return false;
        }

        if (! juce::approximatelyEqual (options.scale, 1.0f))
            editor->setScaleFactor (options.scale);

        // The move below empties the unique_ptr, so the plain pointer is kept for reading the
        // size; the host window owns the editor from then on.
        auto* hosted = editor.get();
        hostWindow->setEditor (std::move (editor));

        // Logical to physical, rounded up: 333 wide at scale 1.25 is 416.25, so 417 is expected.
        // waitForPluginWindow allows one pixel either way, as the plug-in may round differently.
        const auto expected = (hosted->getLocalBounds().toFloat() * options.scale).getSmallestIntegerContainer();
        return waitForPluginWindow (expected);
    }

    // Waits in two stages, each with its own timeout: first for a mapped window of the right size,
    // then for content in it. A window can be mapped well before its first paint, and a screenshot
    // taken in between would show a plain fill.
    bool PluginWindowSession::waitForPluginWindow (juce::Rectangle<int> expected)
    {
        pluginWindow = 0;

        const auto found = pumpUntil ([&]
        {
            // Zero means not found yet, so the search repeats on each poll until the plug-in has
            // embedded its window; after that only its size and visibility are read again.
            if (pluginWindow == 0)
                pluginWindow = probe.findEmbeddedWindow (getHostNativeWindow());

            const auto info = probe.describe (pluginWindow);
            return info.viewable && std::abs (info.screenBounds.getWidth() - expected.getWidth()) <= 1
                                 && std::abs (info.screenBounds.getHeight() - expected.getHeight()) <= 1;
        }, windowTimeoutMs);

        if (! found)
        {
            ADD_FAILURE() << "the plug-in's window did not appear at " << expected.getWidth() << " x "
                          << expected.getHeight() << " (window " << pluginWindow << ", "
                          << probe.describe (pluginWindow).screenBounds.toString() << ")";
            return false;
        }

        // Painted: the view shows more than a plain fill.
        if (! pumpUntil ([this] { return WindowScreenshot::countDistinctColours (probe.grabPixels (pluginWindow)) > 8; },
                         windowTimeoutMs))
        {
            ADD_FAILURE() << "the plug-in's window was never painted";
            return false;
        }

        pump (settleMs);
        return true;
    }

    void PluginWindowSession::closeEditor (bool keepHostWindow)
    {
        if (hostWindow == nullptr)
            return;

        // The ID is copied because pluginWindow is cleared before the wait, and the wait has to
        // ask about the old window.
        const auto closing = pluginWindow;

        if (keepHostWindow)
            hostWindow->setEditor (nullptr);
        else
            hostWindow.reset();

        pluginWindow = 0;

        pumpUntil ([&] { return closing == 0 || ! probe.describe (closing).viewable; }, windowTimeoutMs);
        pump (settleMs);
    }

    juce::Rectangle<int> PluginWindowSession::resizeFromHost (int width, int height)
    {
        // The size is logical, while the returned bounds are physical: 1000 x 500 at scale 2 comes
        // back as 2000 x 1000. The result is what the X window really has, so callers compare it
        // with what they asked for.
        getHostedEditor().setSize (width, height);

        // The plug-in's window follows within a few messages; wait until its
        // size holds still.
        auto last = getPluginWindowBounds();
        int stableFor = 0;

        pumpUntil ([&]
        {
            const auto now = getPluginWindowBounds();
            // Any change of size or position starts the count again. Ten equal readings with 10 ms
            // pumps between them mean roughly 90 ms of stillness, so a resize that arrives in
            // several steps is not taken as finished after the first.
            stableFor = now == last ? stableFor + 1 : 0;
            last = now;
            return stableFor >= 10;
        }, windowTimeoutMs);

        pump (settleMs);
        return getPluginWindowBounds();
    }

    void PluginWindowSession::activateHostWindow()
    {
        probe.setFocusWindow (getHostNativeWindow());
        pump (settleMs);
    }

    //==============================================================================
    unsigned long PluginWindowSession::getHostNativeWindow() const
    {
        return hostWindow != nullptr ? hostWindow->getNativeWindow() : 0;
    }

    juce::Rectangle<int> PluginWindowSession::getPluginWindowBounds() const
    {
        return probe.describe (pluginWindow).screenBounds;
    }

    bool PluginWindowSession::pluginHasKeyboardFocus() const
    {
        // Focus on a child inside the plug-in's window counts as well. The zero check covers the
        // time when no editor is open.
        return pluginWindow != 0 && probe.isSameOrAncestor (pluginWindow, probe.getFocusWindow());
    }

    bool PluginWindowSession::hostHasKeyboardFocus() const
    {
        const auto host = getHostNativeWindow();
        // The plug-in's window lies inside the host's, so the ancestor test alone would also hold
        // while the plug-in has the focus; that case is taken out.
        return host != 0 && probe.isSameOrAncestor (host, probe.getFocusWindow()) && ! pluginHasKeyboardFocus();
    }

    juce::Point<int> PluginWindowSession::toScreen (juce::Point<int> editorPoint) const
    {
        // The bounds are read afresh for each point, so a moved window is followed. With the view
        // at (100, 80) and scale 2, editor point (265, 32) becomes (630, 144).
        const auto bounds = getPluginWindowBounds();
        return bounds.getPosition() + (editorPoint.toFloat() * options.scale).roundToInt();
    }

    juce::Point<int> PluginWindowSession::toScreen (float proportionX, float proportionY) const
    {
        // Proportions become logical points first, and the other overload applies the scale: (0.5,
        // 0.5) of a 1000 x 500 editor is (500, 250).
        const auto logical = getEditorLogicalBounds();
        return toScreen (juce::Point<float> (proportionX * (float) logical.getWidth(),
                                             proportionY * (float) logical.getHeight()).roundToInt());
    }

    juce::Rectangle<int> PluginWindowSession::getEditorLogicalBounds() const
    {
        // Worked out from the X window and not from the hosted component, so it shows what the
        // plug-in really did with a resize. The position is always (0, 0).
        const auto bounds = getPluginWindowBounds();
        return { juce::roundToInt ((float) bounds.getWidth() / options.scale),
                 juce::roundToInt ((float) bounds.getHeight() / options.scale) };
    }

    //==============================================================================
    void PluginWindowSession::moveMouseTo (juce::Point<int> p)   { XInput::moveTo (toScreen (p)); pump (settleMs); }
    void PluginWindowSession::click (juce::Point<int> p, int b)  { XInput::click (toScreen (p), b); pump (settleMs); }
    void PluginWindowSession::doubleClick (juce::Point<int> p)   { XInput::doubleClick (toScreen (p)); pump (settleMs); }
    void PluginWindowSession::scroll (juce::Point<int> p, int n) { XInput::scroll (toScreen (p), n); pump (settleMs); }

    void PluginWindowSession::drag (juce::Point<int> from, juce::Point<int> to, int steps)
    {
        // Both ends are converted before the first event is sent, so they refer to the window's
        // place at the start of the drag.
        XInput::drag (toScreen (from), toScreen (to), steps);
        pump (settleMs);
    }

    void PluginWindowSession::moveMouseToHostStrip()
    {
        const auto host = probe.describe (getHostNativeWindow()).screenBounds;
        // The strip's height is logical and needs scaling, while the host's bounds and the 20
        // pixel inset are already physical.
        const auto stripHeight = juce::roundToInt ((float) HostWindow::stripHeight * options.scale);
        XInput::moveTo ({ host.getRight() - 20, host.getY() + stripHeight / 2 });
        pump (settleMs);
    }

    void PluginWindowSession::moveMouseAway()
    {
        const auto host = probe.describe (getHostNativeWindow()).screenBounds;
        XInput::moveTo ({ host.getRight() + 40, host.getBottom() + 40 });
        pump (settleMs);
    }

    void PluginWindowSession::focusPluginWindow()
    {
        XInput::focusWindow (pluginWindow);
        pump (settleMs);
    }

    // Neither call names a window: the keys follow the X focus, so click into the plug-in or call
    // focusPluginWindow first if it should get them.
    void PluginWindowSession::key (const juce::String& combination)  { XInput::key (combination); pump (settleMs); }
    void PluginWindowSession::type (const juce::String& text)        { XInput::type (text); pump (settleMs); }

    //==============================================================================
    juce::Image PluginWindowSession::screenshot (const juce::String& keepAsName)
    {
        const auto keepAs = keepAsName.isNotEmpty()
                                ? WindowScreenshot::screenshotFolder().getChildFile (keepAsName + ".png")
                                : juce::File();
        return WindowScreenshot::capture (pluginWindow, keepAs);
    }

    //==============================================================================
    juce::AudioProcessorParameter* PluginWindowSession::findParameter (const juce::String& id) const
    {
        auto* parameter = plugin != nullptr ? plugin->findParameter (id) : nullptr;

        // An unknown ID fails the test here, so callers only need to cope with null.
        if (parameter == nullptr)
            ADD_FAILURE() << "no hosted parameter for " << id;

        return parameter;
    }

    void PluginWindowSession::setParameter (const juce::String& id, float value)
    {
        if (auto* parameter = findParameter (id))
            Brevant::Host::HostedPlugin::setNormalisedValue (*parameter, value);

        pump (settleMs);
    }

    void PluginWindowSession::setParameterText (const juce::String& id, const juce::String& text)
    {
        // The parameter itself turns the text into a normalised value, so the text must be in the
        // form that it parses.
        if (auto* parameter = findParameter (id))
            setParameter (id, parameter->getValueForText (text));
    }

    float PluginWindowSession::getParameter (const juce::String& id) const
    {
        auto* parameter = findParameter (id);
        // -1 lies outside the normalised range of 0 to 1, so a missing parameter cannot pass for a
        // real value, and waitForParameter does not match it at its default tolerance.
        return parameter != nullptr ? parameter->getValue() : -1.0f;
    }

    juce::String PluginWindowSession::getParameterText (const juce::String& id) const
    {
        auto* parameter = findParameter (id);
        return parameter != nullptr ? parameter->getCurrentValueAsText() : juce::String();
    }

    bool PluginWindowSession::waitForParameter (const juce::String& id, float value, float tolerance, int timeoutMs)
    {
        return pumpUntil ([&] { return std::abs (getParameter (id) - value) <= tolerance; }, timeoutMs);
    }

    juce::MemoryBlock PluginWindowSession::saveState()
    {
        juce::MemoryBlock block;
        plugin->getInstance().getStateInformation (block);
        return block;
    }

    void PluginWindowSession::restoreState (const juce::MemoryBlock& state)
    {
        plugin->getInstance().setStateInformation (state.getData(), (int) state.getSize());
        pump (settleMs);
    }

    juce::ValueTree PluginWindowSession::getPluginStateTree()
    {
        // JUCE's VST3 hosting keeps the component's stream in base64 under
        // "IComponent"; the stream starts with the plug-in's own block.
        const auto state = saveState();

        // Two layers are unpacked: the host's block gives XML, whose IComponent text gives the
        // plug-in's block, which gives XML again. getXmlFromBinary checks a marker and reads the
        // length stored after it, so bytes following the plug-in's own block do no harm.
        if (const auto host = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize()))
        {
            if (const auto* component = host->getChildByName ("IComponent"))
            {
                juce::MemoryBlock block;

                // This is MemoryBlock's own text format, with the byte count in front, and a
                // standard base64 decoder would not read it.
                if (block.fromBase64Encoding (component->getAllSubText()))
                    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()))
                        return juce::ValueTree::fromXml (*xml);
            }
        }

        // A failure at any layer ends here with an invalid tree, so callers can test isValid.
        return {};
    }

    //==============================================================================
    RealtimeTransport& PluginWindowSession::startTransport (double bpm)
    {
        // The transport is made on first use and kept, so a further call only sets the tempo and
        // starts it again. The returned reference holds until stopTransport, which deletes the
        // object.
        if (transport == nullptr)
            transport = std::make_unique<RealtimeTransport> (plugin->getInstance(), options.sampleRate, options.blockSize);

        // Set before start, so that playback begins at the wanted tempo.
        transport->setTempo (bpm);
        transport->start();
        return *transport;
    }

    void PluginWindowSession::stopTransport()
    {
        if (transport != nullptr)
            transport->stop();

        transport.reset();
    }

    //==============================================================================
    void PluginWindowSession::pump (int milliseconds)
    {
        // Runs the one message loop of this thread, so the windows of other open sessions are
        // served too.
        Brevant::Host::HostedPlugin::pumpMessages (milliseconds);
    }

    bool PluginWindowSession::pumpUntil (const std::function<bool()>& condition, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

        // The condition is tested before the clock, so it runs at least once even with a timeout
        // of 0, and one that already holds returns without pumping. With 25 ms the tests fall at
        // about 0, 10, 20 and 30 ms, and the last one still counts if it succeeds.
        while (! condition())
        {
            if (juce::Time::getMillisecondCounterHiRes() >= end)
                return false;

            // Pumping rather than sleeping matters: the host's messages are handled on this very
            // thread, so a plain sleep would hold up the change being waited for.
            pump (10);
        }

        return true;
    }
}

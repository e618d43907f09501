#pragma once

#include "DirectVst3Plugin.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

// The editor view of a DirectVst3Plugin, attached to a real X window of the
// host's, as a Linux host that is not built on JUCE shows it: the view's
// IPlugFrame offers the host's run loop (served by this thread's message
// loop, which becomes the plug-in's message thread) and takes resizeView
// requests, which the frame records and answers as the chosen host would.
// Needs DISPLAY, and an X error handler that does not end the process (an
// Xvfb without a window manager answers some of the framework's requests
// with errors).
class DirectVst3View
{
public:
    enum class Host
    {
        follows,        // resizeView: onSize follows at once, with the size asked for
        ignores,        // resizeView is refused and nothing changes
        insists         // resizeView: onSize follows at once, but with a size of the host's own
    };

    // The controller's view, attached to a fresh host window; null (with a
    // test failure) when the controller gives none or it does not attach.
    static std::unique_ptr<DirectVst3View> open (DirectVst3Plugin& plugin, Host host);
    ~DirectVst3View();

    Steinberg::IPlugView& getView() noexcept   { return *view; }

    // The host's top-level X window, 1400 x 800 at (40, 40), the view's parent.
    unsigned long getHostNativeWindow() const;

    // The view's own idea of its size (IPlugView::getSize).
    juce::Rectangle<int> getSize();

    // The sizes asked for through resizeView since the last forget, and the
    // deepest a resizeView call was made from inside another one.
    const std::vector<juce::Rectangle<int>>& getRequests() const noexcept   { return requests; }
    int getDeepestNesting() const noexcept                                   { return deepestNesting; }
    void forgetRequests()                                                    { requests.clear(); deepestNesting = 0; }

    // Runs this thread's message loop, the plug-in's too, until the view has
    // made the given number of requests in all (two seconds at most), and a
    // little longer for any beyond them.
    void settle (size_t expectedRequests);

    // The size the insisting host answers a request for the given size with.
    static juce::Rectangle<int> insistedSize (juce::Rectangle<int> requested)   { return requested.withHeight (requested.getHeight() + 7); }

    static bool hasDisplay();

private:
    class Frame;

    DirectVst3View() = default;
    void frameAskedFor (Steinberg::ViewRect* size);

    Host host = Host::follows;
    juce::Component hostWindow;
    std::unique_ptr<Frame> frame;
    Steinberg::IPlugView* view = nullptr;
    std::vector<juce::Rectangle<int>> requests;
    int nesting = 0, deepestNesting = 0;
    bool attached = false;

    JUCE_DECLARE_NON_COPYABLE (DirectVst3View)
};

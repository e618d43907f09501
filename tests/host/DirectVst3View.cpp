/*
 * Plays the host's side of an editor view: it creates the view from the plug-in's controller,
 * gives it a frame that doubles as the run loop, and attaches it to an X window. File descriptor
 * events and timers the plug-in registers are served by JUCE's message loop, so they only arrive
 * while that loop runs, as in settle. Each resizeView call goes through the frame to
 * frameAskedFor, which records the size and, depending on the chosen host, answers with onSize
 * before the call returns.
 */
#include "DirectVst3View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Steinberg;

namespace
{
    // ViewRect stores edges, not a width and height: left 10, top 20, right 810, bottom 620
    // becomes 800 x 600 at (10, 20).
    juce::Rectangle<int> toRectangle (const ViewRect& r)
    {
        return juce::Rectangle<int>::leftTopRightBottom (r.left, r.top, r.right, r.bottom);
    }
}

// The VST3 interfaces have virtual methods but no virtual destructor, which this warning would
// report for the class below.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wnon-virtual-dtor")

// The frame and the run loop a Linux host gives a view. Owned by the view
// helper, never by the plug-in: the reference count is not kept.
class DirectVst3View::Frame : public IPlugFrame,
                              public Linux::IRunLoop
{
public:
    explicit Frame (DirectVst3View& v) : owner (v) {}

    // The callbacks capture this frame, so none may stay registered after it. The timers stop when
    // their owners in the vector are destroyed.
    virtual ~Frame()
    {
        for (const auto& entry : fdHandlers)
            juce::LinuxEventLoop::unregisterFdCallback (entry.first);
    }

    tresult PLUGIN_API resizeView (IPlugView*, ViewRect* newSize) override
    {
        // Any onSize answer happens inside this call, so the plug-in has its new size before it
        // sees the result.
        owner.frameAskedFor (newSize);
        return owner.host == Host::ignores ? kResultFalse : kResultTrue;
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;

        auto& handlers = fdHandlers[fd];

        // One callback per descriptor serves all its handlers, so only the first handler registers
        // it.
        if (handlers.empty())
            juce::LinuxEventLoop::registerFdCallback (fd, [this] (int ready)
            {
                // Iterates over a copy because a handler may register or unregister handlers while
                // it runs, which would invalidate iterators into the stored vector.
                const auto handlersNow = fdHandlers[ready];

                for (auto* h : handlersNow)
                    h->onFDIsSet (ready);
            });

        handlers.push_back (handler);
        return kResultTrue;
    }

    // Removes the handler from every descriptor it was registered for. A descriptor left without
    // handlers loses its callback too, so a later registration starts afresh. An unknown handler
    // changes nothing and still succeeds.
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        for (auto it = fdHandlers.begin(); it != fdHandlers.end();)
        {
            auto& handlers = it->second;
            handlers.erase (std::remove (handlers.begin(), handlers.end(), handler), handlers.end());

            if (handlers.empty())
            {
                juce::LinuxEventLoop::unregisterFdCallback (it->first);
                it = fdHandlers.erase (it);
            }
            else
            {
                ++it;
            }
        }

        return kResultTrue;
    }

    tresult PLUGIN_API registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
    {
        if (handler == nullptr || milliseconds == 0)
            return kInvalidArgument;

        timers.push_back (std::make_unique<HostTimer> (handler));
        timers.back()->startTimer ((int) milliseconds);
        return kResultTrue;
    }

    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler* handler) override
    {
        // Destroying a HostTimer also stops it; all timers of this handler go at once.
        timers.erase (std::remove_if (timers.begin(), timers.end(), [handler] (const auto& t) { return t->handler == handler; }),
                      timers.end());
        return kResultTrue;
    }

    tresult PLUGIN_API queryInterface (const TUID queried, void** object) override
    {
        // FUnknown is a base of both interfaces, so the cast has to pick one; IPlugFrame serves as
        // the object's identity.
        if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, IPlugFrame::iid))
        {
            *object = static_cast<IPlugFrame*> (this);
            return kResultOk;
        }

        if (FUnknownPrivate::iidEqual (queried, Linux::IRunLoop::iid))
        {
            *object = static_cast<Linux::IRunLoop*> (this);
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

    // Constant counts: the view helper's unique_ptr alone decides how long the frame lives.
    uint32 PLUGIN_API addRef() override    { return 1; }
    uint32 PLUGIN_API release() override   { return 1; }

private:
    struct HostTimer : public juce::Timer
    {
        explicit HostTimer (Linux::ITimerHandler* h) : handler (h) {}
        void timerCallback() override   { handler->onTimer(); }
        Linux::ITimerHandler* handler;
    };

    DirectVst3View& owner;
    std::map<int, std::vector<Linux::IEventHandler*>> fdHandlers;
    std::vector<std::unique_ptr<HostTimer>> timers;
};

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

bool DirectVst3View::hasDisplay()
{
    return juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty();
}

std::unique_ptr<DirectVst3View> DirectVst3View::open (DirectVst3Plugin& plugin, Host host)
{
    std::unique_ptr<DirectVst3View> result (new DirectVst3View());
    result->host = host;
    result->frame = std::make_unique<Frame> (*result);
    result->view = plugin.getController().createView (Vst::ViewType::kEditor);

    // On this and the later failure the destructor releases the view, and skips removed because
    // attached is still false.
    if (result->view == nullptr || result->view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        ADD_FAILURE() << "the controller gives no X11 editor view";
        return {};
    }

    // A plain top-level window of the host's, larger than any editor.
    result->hostWindow.setOpaque (true);
    result->hostWindow.setBounds (40, 40, 1400, 800);
    // The native window handle exists only once the component is on the desktop, so this must come
    // before attached.
    result->hostWindow.addToDesktop (0);
    result->hostWindow.setVisible (true);

    // Set before attaching, so that the plug-in can already reach the run loop and resizeView from
    // within attached.
    result->view->setFrame (result->frame.get());

    if (result->view->attached (result->hostWindow.getWindowHandle(), kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        ADD_FAILURE() << "the view does not attach to the host window";
        return {};
    }

    result->attached = true;
    return result;
}

// Detaches the view before clearing its frame and releasing it. The frame and host window are
// members, destroyed after this body, so both still exist while the message loop runs for the last
// time.
DirectVst3View::~DirectVst3View()
{
    if (view != nullptr)
    {
        if (attached)
            view->removed();

        view->setFrame (nullptr);
        view->release();
    }

    // The plug-in's last messages go before its run loop does.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

unsigned long DirectVst3View::getHostNativeWindow() const
{
    return (unsigned long) reinterpret_cast<juce::pointer_sized_uint> (hostWindow.getWindowHandle());
}

juce::Rectangle<int> DirectVst3View::getSize()
{
    ViewRect size;
    // A view that refuses to tell its size gives an empty rectangle.
    return view->getSize (&size) == kResultTrue ? toRectangle (size) : juce::Rectangle<int>();
}

void DirectVst3View::settle (size_t expectedRequests)
{
    auto* messages = juce::MessageManager::getInstance();

    // At most 200 rounds of 10 ms. The count includes requests recorded before this call; with 0
    // expected, only the final 100 ms run.
    for (int i = 0; i < 200 && requests.size() < expectedRequests; ++i)
        messages->runDispatchLoopUntil (10);

    messages->runDispatchLoopUntil (100);
}

void DirectVst3View::frameAskedFor (ViewRect* size)
{
    if (size == nullptr)
    {
        ADD_FAILURE() << "resizeView without a size";
        return;
    }

    // Recorded before the host's choice matters, so refused and unanswered requests count too.
    requests.push_back (toRectangle (*size));

    // Stops a runaway exchange of requests and answers, which a test then reports.
    if (++nesting > 8 || host == Host::ignores)
    {
        // The outermost call has nesting 1 and depth 0. A ninth call inside eight others is
        // recorded with depth 8 but gets no onSize, which ends the recursion.
        deepestNesting = juce::jmax (deepestNesting, nesting - 1);
        --nesting;
        return;
    }

    deepestNesting = juce::jmax (deepestNesting, nesting - 1);

    auto answer = *size;

    if (host == Host::insists)
    {
        // A request for 800 x 600 is answered with 800 x 607.
        const auto insisted = insistedSize (toRectangle (*size));
        answer = { insisted.getX(), insisted.getY(), insisted.getRight(), insisted.getBottom() };
    }

    // The view may call resizeView again from here and re-enter this method, so nesting drops only
    // after onSize returns.
    view->onSize (&answer);
    --nesting;
}

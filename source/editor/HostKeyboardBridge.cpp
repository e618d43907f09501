// The framework's X11 declarations (its symbol table and window system) are
// only visible when asked for before its GUI header is first included.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "HostKeyboardBridge.h"

#include <vector>

namespace Brevant
{
   #if JUCE_LINUX || JUCE_BSD
    namespace
    {
        // Caps lock and num lock must not change what a shortcut is, so every
        // key is grabbed with each combination of the two.
        constexpr unsigned int capsLock = LockMask;

        // X11's KeyPress event type; the framework's header undefines the name.
        constexpr int keyPressEvent = 2;

        // X errors arrive asynchronously and go to one handler for the whole
        // process, which in a host may be the library's default one that ends
        // the process. Requests that may fail (a window that went away, a key
        // somebody else grabbed) are therefore made with errors caught: only
        // those of our own connection, the others go on to whoever handled
        // them before.
        ::Display* trappedDisplay = nullptr;
        int trappedErrors = 0;
        XErrorHandler previousErrorHandler = nullptr;

        int trapError (::Display* display, XErrorEvent* event)
        {
            if (display == trappedDisplay)
            {
                ++trappedErrors;
                return 0;
            }

            return previousErrorHandler != nullptr ? previousErrorHandler (display, event) : 0;
        }

        template <typename Requests>
        bool withErrorsCaught (::Display* display, Requests&& requests)
        {
            auto* x = juce::X11Symbols::getInstance();
            trappedDisplay = display;
            trappedErrors = 0;
            previousErrorHandler = x->xSetErrorHandler (trapError);

            requests();
            x->xSync (display, False);

            x->xSetErrorHandler (previousErrorHandler);
            trappedDisplay = nullptr;
            return trappedErrors == 0;
        }

        // The key symbol and modifier mask of a printable key with modifiers;
        // 0 for keys the bridge does not take.
        KeySym keySymbolOf (const juce::KeyPress& key)
        {
            const auto code = key.getKeyCode();

            if (code < 0x20 || code > 0x7e)
                return 0;

            return (KeySym) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code);
        }

        unsigned int modifierMaskOf (const juce::KeyPress& key)
        {
            const auto modifiers = key.getModifiers();
            return (modifiers.isCtrlDown() ? (unsigned int) ControlMask : 0u)
                 | (modifiers.isShiftDown() ? (unsigned int) ShiftMask : 0u)
                 | (modifiers.isAltDown() ? (unsigned int) Mod1Mask : 0u);
        }
    }

    //==============================================================================
    struct HostKeyboardBridge::Connection
    {
        using GrabKey = int (*) (::Display*, int, unsigned int, ::Window, Bool, int, int);
        using UngrabKey = int (*) (::Display*, int, unsigned int, ::Window);

        struct Grab
        {
            ::Window window;
            KeySym symbol;
            unsigned int modifiers;
            int keyCode;
            int users;
        };

        static std::shared_ptr<Connection> get()
        {
            static std::weak_ptr<Connection> shared;
            auto connection = shared.lock();

            if (connection == nullptr)
            {
                connection = std::make_shared<Connection>();
                shared = connection;
            }

            return connection;
        }

        Connection()
        {
            // Only where the framework itself already talks to an X server.
            auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

            if (windowSystem == nullptr || windowSystem->getDisplay() == nullptr)
                return;

            // The two calls the framework's symbol table lacks.
            if (! libX11.open ("libX11.so.6"))
                return;

            grabKey = reinterpret_cast<GrabKey> (libX11.getFunction ("XGrabKey"));
            ungrabKey = reinterpret_cast<UngrabKey> (libX11.getFunction ("XUngrabKey"));

            if (grabKey == nullptr || ungrabKey == nullptr)
                return;

            auto* x = juce::X11Symbols::getInstance();
            display = x->xOpenDisplay (DisplayString (windowSystem->getDisplay()));

            if (display == nullptr)
                return;

            numLock = findNumLockMask();
            juce::LinuxEventLoop::registerFdCallback (x->xConnectionNumber (display), [this] (int) { readEvents(); });
        }

        ~Connection()
        {
            if (display == nullptr)
                return;

            auto* x = juce::X11Symbols::getInstance();
            juce::LinuxEventLoop::unregisterFdCallback (x->xConnectionNumber (display));

            // Closing the connection releases whatever it still grabs.
            x->xCloseDisplay (display);
        }

        bool isOpen() const noexcept   { return display != nullptr; }

        unsigned int findNumLockMask() const
        {
            auto* x = juce::X11Symbols::getInstance();
            unsigned int mask = 0;

            if (auto* mapping = x->xGetModifierMapping (display))
            {
                const auto numLockCode = x->xKeysymToKeycode (display, XK_Num_Lock);

                for (int modifier = 0; modifier < 8; ++modifier)
                    for (int i = 0; i < mapping->max_keypermod; ++i)
                        if (numLockCode != 0 && mapping->modifiermap[modifier * mapping->max_keypermod + i] == numLockCode)
                            mask = 1u << modifier;

                x->xFreeModifiermap (mapping);
            }

            return mask;
        }

        std::vector<unsigned int> lockVariants() const
        {
            if (numLock == 0 || numLock == capsLock)
                return { 0u, capsLock };

            return { 0u, capsLock, numLock, capsLock | numLock };
        }

        //==============================================================================
        // The window's parent and root; false when the window is gone.
        bool queryParent (juce::X11Symbols& x, ::Window window, ::Window& parent, ::Window& root) const
        {
            ::Window* children = nullptr;
            unsigned int count = 0;

            if (x.xQueryTree (display, window, &root, &parent, &children, &count) == 0)
                return false;

            if (children != nullptr)
                x.xFree (children);

            return true;
        }

        ::Window topLevelOf (::Window window) const
        {
            ::Window topLevel = 0;

            const auto ok = withErrorsCaught (display, [&]
            {
                auto* x = juce::X11Symbols::getInstance();

                for (int depth = 0; window != 0 && depth < 64; ++depth)
                {
                    ::Window root = 0, parent = 0;

                    if (! queryParent (*x, window, parent, root))
                        return;

                    if (parent == 0 || parent == root)
                    {
                        topLevel = window;
                        return;
                    }

                    window = parent;
                }
            });

            return ok ? topLevel : 0;
        }

        bool isSameOrAncestor (::Window ancestor, ::Window window) const
        {
            bool found = false;

            const auto ok = withErrorsCaught (display, [&]
            {
                auto* x = juce::X11Symbols::getInstance();

                for (int depth = 0; window != 0 && depth < 64 && ! found; ++depth)
                {
                    if (window == ancestor)
                    {
                        found = true;
                        return;
                    }

                    ::Window root = 0, parent = 0;

                    if (! queryParent (*x, window, parent, root))
                        return;

                    window = parent;
                }
            });

            return ok && found;
        }

        ::Window getFocusWindow() const
        {
            ::Window focus = 0;
            int revertTo = 0;
            juce::X11Symbols::getInstance()->xGetInputFocus (display, &focus, &revertTo);

            // None and PointerRoot are no windows to go back to.
            return focus > PointerRoot ? focus : 0;
        }

        // No window has the keyboard: what X leaves behind when the focused
        // window goes away (a pop-up menu that was clicked, for instance).
        bool focusIsNowhere() const
        {
            ::Window focus = 0;
            int revertTo = 0;
            auto* x = juce::X11Symbols::getInstance();
            x->xGetInputFocus (display, &focus, &revertTo);
            return focus == None || focus == PointerRoot || focus == x->xDefaultRootWindow (display);
        }

        void setFocusWindow (::Window window) const
        {
            withErrorsCaught (display, [&]
            {
                juce::X11Symbols::getInstance()->xSetInputFocus (display, window, RevertToParent, CurrentTime);
            });
        }

        //==============================================================================
        bool grab (::Window window, const juce::Array<juce::KeyPress>& keys)
        {
            bool anyTaken = false;

            for (const auto& key : keys)
            {
                const auto symbol = keySymbolOf (key);
                const auto modifiers = modifierMaskOf (key);

                if (symbol == 0)
                    continue;

                if (auto* existing = find (window, symbol, modifiers))
                {
                    ++existing->users;
                    anyTaken = true;
                    continue;
                }

                Grab entry { window, symbol, modifiers, (int) juce::X11Symbols::getInstance()->xKeysymToKeycode (display, symbol), 1 };

                if (entry.keyCode != 0 && grabKeyCode (entry))
                {
                    grabs.push_back (entry);
                    anyTaken = true;
                }
            }

            return anyTaken;
        }

        void ungrab (::Window window, const juce::Array<juce::KeyPress>& keys)
        {
            for (const auto& key : keys)
            {
                auto* existing = find (window, keySymbolOf (key), modifierMaskOf (key));

                if (existing == nullptr || --existing->users > 0)
                    continue;

                ungrabKeyCode (*existing);
                grabs.erase (grabs.begin() + (existing - grabs.data()));
            }
        }

        Grab* find (::Window window, KeySym symbol, unsigned int modifiers)
        {
            for (auto& entry : grabs)
                if (entry.window == window && entry.symbol == symbol && entry.modifiers == modifiers)
                    return &entry;

            return nullptr;
        }

        bool grabKeyCode (const Grab& entry)
        {
            // Asynchronous for both devices: nothing is ever frozen waiting for
            // this process to answer.
            const auto ok = withErrorsCaught (display, [&]
            {
                for (auto variant : lockVariants())
                    grabKey (display, entry.keyCode, entry.modifiers | variant, entry.window, False, GrabModeAsync, GrabModeAsync);
            });

            // Somebody else has the key in that window: leave it to them.
            if (! ok)
                ungrabKeyCode (entry);

            return ok;
        }

        void ungrabKeyCode (const Grab& entry)
        {
            withErrorsCaught (display, [&]
            {
                for (auto variant : lockVariants())
                    ungrabKey (display, entry.keyCode, entry.modifiers | variant, entry.window);
            });
        }

        //==============================================================================
        void add (HostKeyboardBridge& bridge)       { bridges.addIfNotAlreadyThere (&bridge); }
        void remove (HostKeyboardBridge& bridge)    { bridges.removeFirstMatchingValue (&bridge); }

        void readEvents()
        {
            auto* x = juce::X11Symbols::getInstance();

            while (display != nullptr && x->xPending (display) > 0)
            {
                XEvent event;
                x->xNextEvent (display, &event);

                if (event.type == keyPressEvent)
                    dispatch (event.xkey);
                else if (event.type == MappingNotify && event.xmapping.request != MappingPointer)
                    keyboardMappingChanged (event);
            }
        }

        void keyboardMappingChanged (XEvent& event)
        {
            auto* x = juce::X11Symbols::getInstance();
            x->xRefreshKeyboardMapping (&event.xmapping);

            for (auto& entry : grabs)
            {
                ungrabKeyCode (entry);
                entry.keyCode = (int) x->xKeysymToKeycode (display, entry.symbol);

                if (entry.keyCode != 0)
                    grabKeyCode (entry);
            }

            numLock = findNumLockMask();
        }

        void dispatch (const XKeyEvent& event)
        {
            const auto state = event.state & ~(capsLock | numLock);
            HostKeyboardBridge* chosen = nullptr;
            juce::KeyPress chosenKey;

            for (auto* bridge : bridges)
            {
                if (bridge->grabWindow != event.window)
                    continue;

                for (const auto& key : bridge->keys)
                {
                    const auto* entry = find (event.window, keySymbolOf (key), modifierMaskOf (key));

                    if (entry == nullptr || entry->keyCode != (int) event.keycode || entry->modifiers != state)
                        continue;

                    // With several editors in one window, the one under the
                    // mouse, else the one the mouse visited last.
                    const auto better = chosen == nullptr
                                     || (bridge->editor.isMouseOver (true) && ! chosen->editor.isMouseOver (true))
                                     || (! chosen->editor.isMouseOver (true) && bridge->lastEntered > chosen->lastEntered);

                    if (better)
                    {
                        chosen = bridge;
                        chosenKey = key;
                    }
                }
            }

            if (chosen != nullptr)
                chosen->handleKey (chosenKey);
        }

        juce::DynamicLibrary libX11;
        GrabKey grabKey = nullptr;
        UngrabKey ungrabKey = nullptr;
        ::Display* display = nullptr;
        unsigned int numLock = 0;
        std::vector<Grab> grabs;
        juce::Array<HostKeyboardBridge*> bridges;
    };
   #else
    struct HostKeyboardBridge::Connection {};
   #endif

    //==============================================================================
    HostKeyboardBridge::HostKeyboardBridge (juce::Component& editorToServe, juce::Array<juce::KeyPress> keysToTake)
        : editor (editorToServe),
          keys (std::move (keysToTake))
    {
        editor.addComponentListener (this);
        editor.addMouseListener (this, true);
    }

    HostKeyboardBridge::~HostKeyboardBridge()
    {
        stopTimer();
        editor.removeMouseListener (this);
        editor.removeComponentListener (this);
        detach();
    }

    void HostKeyboardBridge::componentParentHierarchyChanged (juce::Component&)
    {
        // The view's window may not be known to the server at this very moment;
        // try again for a little while.
        attachAttempts = 0;
        attachPending = true;
        startTimer (timerPeriodMs);
    }

    void HostKeyboardBridge::componentVisibilityChanged (juce::Component&)
    {
        componentParentHierarchyChanged (editor);
    }

    void HostKeyboardBridge::mouseUp (const juce::MouseEvent&)
    {
        // A click has just moved the keyboard focus into the view. Once what the
        // click started has settled (a menu opening, a text field taking the
        // focus), the host gets it back; while something here reads keys, as
        // soon as it stops.
        handBackTicks = 2;
        startTimer (timerPeriodMs);
    }

    void HostKeyboardBridge::timerCallback()
    {
        if (attachPending && (attach() || ++attachAttempts > 40))
            attachPending = false;

        if (handBackTicks > 0 && --handBackTicks == 0 && ! giveKeyboardBackIfIdle (true))
            handBackTicks = 1;

        if (! attachPending && handBackTicks == 0)
            stopTimer();
    }

   #if JUCE_LINUX || JUCE_BSD
    unsigned long HostKeyboardBridge::getViewWindow() const
    {
        if (auto* peer = editor.getPeer())
            return (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();

        return 0;
    }

    bool HostKeyboardBridge::attach()
    {
        const auto view = editor.isShowing() ? getViewWindow() : 0;

        if (view == 0)
        {
            detach();
            return true;
        }

        if (connection == nullptr)
        {
            connection = Connection::get();
            connection->add (*this);
        }

        if (! connection->isOpen())
            return true;

        // The framework creates the view's window on its own connection.
        if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
            juce::X11Symbols::getInstance()->xFlush (windowSystem->getDisplay());

        const auto topLevel = connection->topLevelOf (view);

        if (topLevel == 0)
            return false;

        if (topLevel == grabWindow)
            return true;

        if (grabWindow != 0)
            connection->ungrab (grabWindow, keys);

        grabWindow = connection->grab (topLevel, keys) ? topLevel : 0;
        return true;
    }

    void HostKeyboardBridge::detach()
    {
        if (connection == nullptr)
            return;

        if (grabWindow != 0)
            connection->ungrab (grabWindow, keys);

        grabWindow = 0;
        hostFocusWindow = 0;
        connection->remove (*this);
        connection.reset();
    }

    bool HostKeyboardBridge::viewHasKeyboardFocus() const
    {
        const auto view = getViewWindow();
        return connection != nullptr && connection->isOpen() && view != 0
            && connection->isSameOrAncestor (view, connection->getFocusWindow());
    }

    void HostKeyboardBridge::mouseEnter (const juce::MouseEvent&)
    {
        // Moving between the editor's own components is no entering.
        if (mouseInside)
            return;

        mouseInside = true;

        static juce::uint32 entries = 0;
        lastEntered = ++entries;

        if (connection == nullptr || grabWindow == 0 || connection->topLevelOf (getViewWindow()) != grabWindow)
            attach();

        if (connection == nullptr || ! connection->isOpen() || grabWindow == 0)
            return;

        // Remember where in the host the keys went, to give them back there.
        const auto focus = connection->getFocusWindow();

        if (focus != 0 && ! connection->isSameOrAncestor (getViewWindow(), focus)
            && connection->isSameOrAncestor (grabWindow, focus))
            hostFocusWindow = focus;
    }

    void HostKeyboardBridge::mouseExit (const juce::MouseEvent&)
    {
        // Moving between the editor's own components is no leaving.
        if (editor.isMouseOver (true))
            return;

        mouseInside = false;

        // Left in the middle of typing (or with a menu open): the keys go back
        // once that is over, wherever the mouse is by then.
        if (! giveKeyboardBackIfIdle())
            retryHandBackSoon();
    }

    bool HostKeyboardBridge::giveKeyboardBackIfIdle (bool alsoFromNowhere)
    {
        if (connection == nullptr || grabWindow == 0)
            return true;

        // The cheap checks first: this runs every tick while a text field is open.
        if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown() || editorIsTakingTypedInput())
            return false;

        // What the framework has asked of the server (a menu's window taken
        // down, say) must have reached it before the focus is read.
        if (auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating())
            juce::X11Symbols::getInstance()->xSync (windowSystem->getDisplay(), False);

        if (! viewHasKeyboardFocus() && ! (alsoFromNowhere && connection->focusIsNowhere()))
            return true;

        const auto backTo = hostFocusWindow != 0 && connection->isSameOrAncestor (grabWindow, hostFocusWindow)
                                ? hostFocusWindow
                                : grabWindow;
        connection->setFocusWindow (backTo);
        return true;
    }
   #else
    unsigned long HostKeyboardBridge::getViewWindow() const           { return 0; }
    bool HostKeyboardBridge::attach()                                 { return true; }
    void HostKeyboardBridge::detach()                                 {}
    bool HostKeyboardBridge::viewHasKeyboardFocus() const             { return false; }
    void HostKeyboardBridge::mouseEnter (const juce::MouseEvent&)     {}
    void HostKeyboardBridge::mouseExit (const juce::MouseEvent&)      {}
    bool HostKeyboardBridge::giveKeyboardBackIfIdle (bool)            { return true; }
   #endif

    void HostKeyboardBridge::retryHandBackSoon()
    {
        if (handBackTicks == 0)
            handBackTicks = 1;

        startTimer (timerPeriodMs);
    }

    bool HostKeyboardBridge::editorIsTakingTypedInput() const
    {
        // A menu or another modal component, which reads keys.
        if (juce::Component::getNumCurrentlyModalComponents() > 0)
            return true;

        // A menu's window that is still on its way out: it may hold the
        // keyboard until it is gone.
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i))
                if ((peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0)
                    return true;

        // A text field of the editor being typed into. Other components that
        // hold the focus (a combo box after its menu closed) read no text.
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return editor.isParentOf (focused) && dynamic_cast<juce::TextInputTarget*> (focused) != nullptr;
    }

    void HostKeyboardBridge::handleKey (const juce::KeyPress& key)
    {
        // The component that has the focus inside the editor sees the key
        // first, as it would have if the key had come to the view; otherwise
        // the editor.
        juce::Component* target = &editor;

        if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
            if (editor.isParentOf (focused) && viewHasKeyboardFocus())
                target = focused;

        for (juce::Component::SafePointer<juce::Component> c (target); c != nullptr; c = c->getParentComponent())
            if (c->keyPressed (key))
                return;
    }
}

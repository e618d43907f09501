/*
 * Asks the X server about windows, the pointer and the focus over a private Xlib connection, and
 * moves the focus on request. The finders walk the window tree with childrenOf() and parentOf(),
 * and describe() supplies the geometry and visibility that findTopLevelWindow() and grabPixels()
 * depend on. Windows can vanish between two requests, so results are checked at each stage and 0
 * or an empty value stands for "not found". That relies on installErrorHandler() having run first,
 * since the handler lets a failed request return to its caller.
 */
#include "XDisplayProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>

namespace MolvWindowTests
{
    namespace
    {
        // Atomic because the handler serves the whole process and runs on whichever thread is
        // using a connection when an error comes in.
        std::atomic<int> errorCount { 0 };

        // Returning, rather than exiting, lets the failed Xlib call go on to report the error
        // through its own result. Xlib ignores the value returned here.
        int countAndIgnore (Display*, XErrorEvent*)
        {
            ++errorCount;
            return 0;
        }

        Display* asDisplay (void* d) noexcept   { return static_cast<Display*> (d); }
    }

    void XDisplayProbe::installErrorHandler()
    {
        XInitThreads();
        XSetErrorHandler (countAndIgnore);
    }

    int XDisplayProbe::getNumberOfErrors() noexcept
    {
        return errorCount.load();
    }

    XDisplayProbe::XDisplayProbe()
        : display (XOpenDisplay (nullptr))
    {
    }

    XDisplayProbe::~XDisplayProbe()
    {
        if (display != nullptr)
            XCloseDisplay (asDisplay (display));
    }

    XDisplayProbe::WindowInfo XDisplayProbe::describe (WindowId window) const
    {
        WindowInfo info;

        if (display == nullptr || window == 0)
            return info;

        XWindowAttributes attributes {};

        if (XGetWindowAttributes (asDisplay (display), window, &attributes) == 0)
            return info;

        int x = 0, y = 0;
        ::Window child = 0;
        // The position in the attributes is relative to the parent, so the window's own origin is
        // translated to root coordinates instead. A view at (0, 0) inside a host window at (100,
        // 80) gives (100, 80).
        XTranslateCoordinates (asDisplay (display), window, DefaultRootWindow (asDisplay (display)), 0, 0, &x, &y, &child);

        info.id = window;
        info.screenBounds = { x, y, attributes.width, attributes.height };
        // IsViewable also requires every ancestor to be mapped; a mapped child of a hidden window
        // is not viewable.
        info.viewable = attributes.map_state == IsViewable;
        return info;
    }

    std::vector<XDisplayProbe::WindowId> XDisplayProbe::childrenOf (WindowId window) const
    {
        std::vector<WindowId> result;

        if (display == nullptr || window == 0)
            return result;

        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;

        // Xlib allocates the list, so it is copied and then released with XFree. The order is the
        // stacking order, bottom window first.
        if (XQueryTree (asDisplay (display), window, &root, &parent, &children, &count) != 0 && children != nullptr)
        {
            result.assign (children, children + count);
            XFree (children);
        }

        return result;
    }

    XDisplayProbe::WindowId XDisplayProbe::parentOf (WindowId window) const
    {
        if (display == nullptr || window == 0)
            return 0;

        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;

        if (XQueryTree (asDisplay (display), window, &root, &parent, &children, &count) == 0)
            return 0;

        // The query hands over a list of children even though only the parent is wanted here.
        if (children != nullptr)
            XFree (children);

        return parent;
    }

    bool XDisplayProbe::isSameOrAncestor (WindowId ancestor, WindowId window) const
    {
        // Climbs from the window towards the root, whose parent is 0, and a failed query gives 0
        // as well, so both end the loop. With 30 inside 20 inside 10, asking for ancestor 10 of 30
        // visits 30, 20 and 10. The limit of 64 levels bounds the walk if the tree changes
        // meanwhile.
        for (int depth = 0; window != 0 && depth < 64; ++depth, window = parentOf (window))
            if (window == ancestor)
                return true;

        return false;
    }

    XDisplayProbe::WindowId XDisplayProbe::findEmbeddedWindow (WindowId hostWindow) const
    {
        if (display == nullptr)
            return 0;

        const auto xembedInfo = XInternAtom (asDisplay (display), "_XEMBED_INFO", False);

        for (auto child : childrenOf (hostWindow))
        {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, remaining = 0;
            unsigned char* data = nullptr;

            // Only the presence of the property matters, not its content. The call returns Success
            // for a missing property too and then leaves the type at 0, hence the second test.
            const auto found = XGetWindowProperty (asDisplay (display), child, xembedInfo, 0, 2, False, AnyPropertyType,
                                                   &type, &format, &items, &remaining, &data) == Success
                               && type != 0;

            if (data != nullptr)
                XFree (data);

            if (found)
                return child;

            // A child's whole subtree is searched before its next sibling.
            if (auto below = findEmbeddedWindow (child))
                return below;
        }

        return 0;
    }

    XDisplayProbe::WindowId XDisplayProbe::findTopLevelWindow (const juce::String& title) const
    {
        if (display == nullptr)
            return 0;

        for (auto window : childrenOf (DefaultRootWindow (asDisplay (display))))
        {
            XTextProperty name {};

            if (XGetWMName (asDisplay (display), window, &name) == 0)
                continue;

            // JUCE writes titles as UTF-8.
            const auto matches = name.value != nullptr
                              && juce::String::fromUTF8 (reinterpret_cast<const char*> (name.value), (int) name.nitems) == title;

            if (name.value != nullptr)
                XFree (name.value);

            // Visibility is asked last, which saves requests for windows with other titles, and a
            // hidden window with the same title does not end the search.
            if (matches && describe (window).viewable)
                return window;
        }

        return 0;
    }

    juce::Point<int> XDisplayProbe::getPointerPosition() const
    {
        if (display == nullptr)
            return {};

        ::Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        XQueryPointer (asDisplay (display), DefaultRootWindow (asDisplay (display)), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return { rootX, rootY };
    }

    XDisplayProbe::WindowId XDisplayProbe::getFocusWindow() const
    {
        if (display == nullptr)
            return 0;

        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus (asDisplay (display), &focus, &revert);
        return focus;
    }

    void XDisplayProbe::setFocusWindow (WindowId window) const
    {
        if (display == nullptr)
            return;

        // The server rejects a window that is not viewable; the error handler counts that, and the
        // focus stays where it was.
        XSetInputFocus (asDisplay (display), window, RevertToParent, CurrentTime);
        // Waits until the server has processed the request, so a following query from another
        // connection sees the new focus.
        XSync (asDisplay (display), False);
    }

    juce::Image XDisplayProbe::grabPixels (WindowId window) const
    {
        const auto info = describe (window);

        if (! info.viewable || info.screenBounds.isEmpty())
            return {};

        // XGetImage fails when part of the window lies off the screen, or when the window has gone
        // since describe(); the null check below covers both.
        auto* ximage = XGetImage (asDisplay (display), window, 0, 0, (unsigned int) info.screenBounds.getWidth(),
                                  (unsigned int) info.screenBounds.getHeight(), AllPlanes, ZPixmap);

        if (ximage == nullptr)
            return {};

        juce::Image image (juce::Image::RGB, ximage->width, ximage->height, false);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < ximage->height; ++y)
        {
            for (int x = 0; x < ximage->width; ++x)
            {
                // Takes the pixel as 8 bits each of red, green and blue from the top down:
                // 0x336699 becomes 51, 102, 153.
                const auto value = XGetPixel (ximage, x, y);
                pixels.setPixelColour (x, y, juce::Colour ((juce::uint8) ((value >> 16) & 0xff),
                                                           (juce::uint8) ((value >> 8) & 0xff),
                                                           (juce::uint8) (value & 0xff)));
            }
        }

        XDestroyImage (ximage);
        return image;
    }

    void XDisplayProbe::sync() const
    {
        // False keeps events that have already arrived in the queue.
        if (display != nullptr)
            XSync (asDisplay (display), False);
    }
}

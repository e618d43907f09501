#pragma once

#include "EditorFace.h"
#include "FooterSentence.h"
#include "WindowTest.h"

namespace MolvWindowTests
{
    // Window tests of the editor at 1000 x 500, the size of the skin's layout,
    // where editor coordinates are layout pixels (see the positions in
    // README.md), and what they look at on screen.
    class LayoutSizeWindowTest : public WindowTest
    {
    protected:
        // Opens the editor, brings it to the layout's size and moves the mouse
        // away, so no control is highlighted and the footer is empty.
        static bool openAtLayoutSize (PluginWindowSession& session)
        {
            if (! session.openEditor())
                return false;

            session.resizeFromHost (EditorFace::layoutWidth, EditorFace::layoutHeight);
            session.moveMouseAway();

            // Settled once the mouse's leaving has emptied the footer.
            return session.getEditorLogicalBounds() == juce::Rectangle<int> (EditorFace::layoutWidth, EditorFace::layoutHeight)
                && footerShows (session, "");
        }

        // The plug-in window's pixels now; cheap enough to poll.
        static juce::Image grab (PluginWindowSession& session)
        {
            return session.getProbe().grabPixels (session.getPluginWindow());
        }

        // Pumps until the footer shows the sentence ("" for none).
        static bool footerShows (PluginWindowSession& session, const juce::String& sentence)
        {
            return eventually ([&] { return FooterSentence::shows (grab (session), sentence); });
        }

        // The background with a skin picture stretched into the bounds, as the
        // picture buttons draw it.
        static juce::Image withPicture (const juce::String& fileName, juce::Rectangle<int> bounds)
        {
            auto image = WindowScreenshot::stretched (EditorFace::background(), EditorFace::layoutWidth, EditorFace::layoutHeight);
            juce::Graphics g (image);
            g.drawImage (EditorFace::picture (fileName), bounds.toFloat(), juce::RectanglePlacement::stretchToFit);
            return image;
        }

        // Pumps until the control's place shows the picture.
        static bool showsPicture (PluginWindowSession& session, const juce::String& fileName, juce::Rectangle<int> bounds)
        {
            const auto expected = withPicture (fileName, bounds);
            return eventually ([&] { return WindowScreenshot::compare (grab (session), expected, bounds, 8)
                                                .fractionDifferent() < 0.01; });
        }

        // The pixels of one place of the window now.
        static juce::Image crop (PluginWindowSession& session, juce::Rectangle<int> bounds)
        {
            return grab (session).getClippedImage (bounds).createCopy();
        }

        static bool samePixels (const juce::Image& a, const juce::Image& b)
        {
            return a.getBounds() == b.getBounds() && WindowScreenshot::compare (a, b, 8).pixelsDifferent == 0;
        }
    };
}

#pragma once

#include "WindowScreenshot.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace MolvWindowTests
{
    // What the editor's face looks like, for comparing screenshots with: the
    // skin's pictures from the source tree, and the places of the 1000 x 500
    // layout where the background picture shows through untouched by any
    // control (the logo, the labels of the header and of the controls panel,
    // the inside of the footer while it shows no sentence). At every size the
    // layout is proportional, so the same places hold, scaled.
    class EditorFace
    {
    public:
        static constexpr int layoutWidth = 1000, layoutHeight = 500;

        // One of the skin's pictures by its file name, e.g. "Molv_Qob_Toggled.png";
        // invalid when it cannot be read.
        static juce::Image picture (const juce::String& fileName);
        static juce::Image background()    { return picture ("Molv_Layout.png"); }

        // The font family the plug-in draws the skin's Verdana with: Verdana
        // itself, or the stand-in it picks where Verdana is not installed.
        static juce::String skinFontFamily();

        // The background's own places, in layout units. Each is a few layout
        // pixels clear of the controls around it.
        static const std::vector<juce::Rectangle<int>>& uncoveredAreas();

        // A rectangle of layout units in an image of the given size: the pixels
        // that lie wholly inside it.
        static juce::Rectangle<int> inImage (juce::Rectangle<int> layoutArea, int width, int height);

        // How far an image of the editor is from a reference of the same size
        // over all the uncovered places together.
        static ImageDifference compareUncovered (const juce::Image& shot, const juce::Image& reference, int tolerance);

        // The same over the given layout areas.
        static ImageDifference compareAreas (const juce::Image& shot, const juce::Image& reference,
                                             const std::vector<juce::Rectangle<int>>& layoutAreas, int tolerance);
    };
}

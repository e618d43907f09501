#pragma once

#include "ControlArtwork.h"

namespace MolvArtwork
{
    // The editor's whole face, 1000 x 500, opaque.
    juce::Image drawEditorFace (const Fonts& fonts);

    // For checking the artwork by eye (not committed): the face with the widget
    // rectangles drawn over it, and the face with every control picture drawn the
    // way the editor draws it, at 1000 x 500 and scaled to the default 600 x 300.
    juce::Image drawLayoutOverlay (const juce::Image& face);
    // Every control picture enlarged on light and dark ground, to inspect the details.
    juce::Image drawContactSheet (const std::vector<Picture>& pictures, const Fonts& fonts);

    juce::Image drawEditorPreview (const juce::Image& face, const std::vector<Picture>& pictures, const Fonts& fonts);
}

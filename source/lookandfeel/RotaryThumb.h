#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Brevant
{
    // How both knob looks draw a knob: one thumb picture, rotated about the knob's
    // centre to the value's angle, running from the rim inwards. No track, arc or
    // body is drawn.
    class RotaryThumb
    {
    public:
        // r = min (width / 2, height / 2) - 0.1 height, the halves in whole numbers.
        static float radius (int width, int height) noexcept;

        // Rotates the context about the knob's centre (left in place for the rest
        // of the paint) and draws the picture into (-w / 2, -r, w, 0.95 r) of the
        // rotated frame, with w = thumbWidthFraction x 2r. An invalid picture draws
        // nothing.
        static void draw (juce::Graphics& g, int x, int y, int width, int height,
                          float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                          float thumbWidthFraction, const juce::Image& picture);
    };
}

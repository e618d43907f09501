/*
 * Turns a slider position into an angle and draws the thumb picture in a frame rotated about the
 * knob's centre.
 */
#include "RotaryThumb.h"
#include "SkinImage.h"

namespace Brevant
{
    // For 61 x 100 the halves are 30 and 50, so the radius is 30 - 10 = 20.
    float RotaryThumb::radius (int width, int height) noexcept
    {
        // The 0.1 is taken of the height even when the width is the smaller side.
        return static_cast<float> (juce::jmin (width / 2, height / 2)) - 0.1f * static_cast<float> (height);
    }

    void RotaryThumb::draw (juce::Graphics& g, int x, int y, int width, int height,
                            float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                            float thumbWidthFraction, const juce::Image& picture)
    {
        const auto r = radius (width, height);
        const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
        const auto centreX = static_cast<float> (x) + 0.5f * static_cast<float> (width);
        const auto centreY = static_cast<float> (y) + 0.5f * static_cast<float> (height);
        const auto thumbWidth = thumbWidthFraction * 2.0f * r;

        // Rotation first, then translation: the origin becomes the knob's centre and the picture
        // turns about it.
        g.addTransform (juce::AffineTransform::rotation (angle).translated (centreX, centreY));
        // With r = 32 the picture runs from -32 to -1.6, stopping just short of the centre.
        SkinImage::drawStretched (g, picture, { -0.5f * thumbWidth, -r, thumbWidth, 0.95f * r });
    }
}

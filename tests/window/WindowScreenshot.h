#pragma once

#include <juce_graphics/juce_graphics.h>

namespace MolvWindowTests
{
    // How far two images are apart over a region.
    struct ImageDifference
    {
        int pixelsCompared = 0;
        int pixelsDifferent = 0;          // any channel beyond the tolerance
        double meanAbsoluteDifference = 0; // per channel, 0 to 255
        int largestDifference = 0;

        double fractionDifferent() const noexcept
        {
            return pixelsCompared > 0 ? (double) pixelsDifferent / pixelsCompared : 1.0;
        }
    };

    // Screenshots of real X windows with ImageMagick's import, and the
    // comparisons the window tests make with them.
    class WindowScreenshot
    {
    public:
        // The window's pixels as the X server shows them, through
        // "import -window ID"; an invalid image (with a test failure) when import
        // is missing or fails. When keepAs is given, the PNG is also kept there.
        static juce::Image capture (unsigned long window, const juce::File& keepAs = {});

        // Compares the region (in a's coordinates; b must be at least as large)
        // channel by channel, alpha ignored.
        static ImageDifference compare (const juce::Image& a, const juce::Image& b,
                                        juce::Rectangle<int> region, int tolerance);

        static ImageDifference compare (const juce::Image& a, const juce::Image& b, int tolerance)
        {
            return compare (a, b, a.getBounds(), tolerance);
        }

        // A picture stretched over an image of the given size with the
        // framework's stretching, as the editor draws its background.
        static juce::Image stretched (const juce::Image& picture, int width, int height);

        // The number of distinct colours among a grid of samples: 1 for a blank
        // or black window.
        static int countDistinctColours (const juce::Image& image, int gridSize = 16);

        // The fraction of pixels that are pure black.
        static double fractionBlack (const juce::Image& image);

        // Where screenshots of failed tests go: $MOLV_WINDOW_SCREENSHOTS, or the
        // temporary folder.
        static juce::File screenshotFolder();
    };
}

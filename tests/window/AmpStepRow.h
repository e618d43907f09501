#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

namespace MolvWindowTests
{
    // The first sequence's amplitude steps in a 1000 x 500 editor (logical
    // pixels) and what a screenshot shows of them.
    class AmpStepRow
    {
    public:
        static constexpr int numSteps = 32;
        static constexpr int top = 139, side = 26;
        static constexpr std::array<int, numSteps> left { 28, 54, 81, 108, 135, 162, 189, 216,
                                                          269, 296, 323, 350, 376, 403, 430, 457,
                                                          510, 537, 564, 591, 618, 645, 672, 699,
                                                          751, 778, 805, 832, 859, 886, 913, 940 };

        static juce::Point<int> centre (int step)   { return { left[(size_t) step] + side / 2, top + side / 2 }; }

        // The four looks of a step, told apart by the middle of its square (the
        // mouse kept off the row, so no hover look): grey when off, dark red
        // when on, bright red while playing, near black beyond the length.
        enum class Look { off, on, playing, disabled };

        static Look look (const juce::Image& shot, int step);
        static std::vector<int> stepsThatLook (const juce::Image& shot, Look wanted);

        // "{1, 5}" for steps 1 and 5.
        static juce::String describe (const std::vector<int>& steps);

        // The mean colour of an area of a screenshot.
        struct MeanColour
        {
            double red = 0, green = 0, blue = 0;

            double brightness() const noexcept   { return (red + green + blue) / 3.0; }
            double redness() const noexcept      { return red - (green + blue) / 2.0; }
        };

        static MeanColour meanColour (const juce::Image& image, juce::Rectangle<int> area);
    };
}

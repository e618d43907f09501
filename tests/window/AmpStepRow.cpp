/*
 * Reads a step's look off a screenshot by averaging the middle of its square and sorting that mean
 * by redness, then brightness.
 */
#include "AmpStepRow.h"

namespace MolvWindowTests
{
    AmpStepRow::MeanColour AmpStepRow::meanColour (const juce::Image& image, juce::Rectangle<int> area)
    {
        MeanColour mean;
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                mean.red += c.getRed();
                mean.green += c.getGreen();
                mean.blue += c.getBlue();
                ++count;
            }
        }

        // An empty area keeps a black mean instead of dividing by zero.
        if (count > 0)
        {
            mean.red /= count;
            mean.green /= count;
            mean.blue /= count;
        }

        return mean;
    }

    AmpStepRow::Look AmpStepRow::look (const juce::Image& shot, int step)
    {
        // Leaves out 4 pixels at each edge: step 0 is read from the 18 x 18 square at (32, 143).
        const auto mean = meanColour (shot, { left[(size_t) step] + 4, top + 4, side - 8, side - 8 });

        // Redness splits grey from red first; a mean of (100, 100, 100) has redness 0 and
        // brightness 100, so off.
        if (mean.redness() < 25.0)
            return mean.brightness() < 80.0 ? Look::disabled : Look::off;

        // A mean of (200, 60, 60) has brightness 106.7, so playing.
        return mean.brightness() > 105.0 ? Look::playing : Look::on;
    }

    // Indices come back ascending, or empty when no step matches.
    std::vector<int> AmpStepRow::stepsThatLook (const juce::Image& shot, Look wanted)
    {
        std::vector<int> steps;

        for (int i = 0; i < numSteps; ++i)
            if (look (shot, i) == wanted)
                steps.push_back (i);

        return steps;
    }

    juce::String AmpStepRow::describe (const std::vector<int>& steps)
    {
        juce::StringArray names;

        for (auto s : steps)
            names.add (juce::String (s));

        return "{" + names.joinIntoString (", ") + "}";
    }
}

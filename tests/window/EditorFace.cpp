/*
 * Measures how far an editor image is from a reference, looking only at chosen places given in
 * layout units. compareUncovered passes its fixed list to compareAreas, which scales each
 * rectangle to the shot's size with inImage, compares the pixels there and pools the results into
 * one. The skin pictures and the font name needed to draw a reference come from here too. The only
 * state kept between calls is two lists, the installed fonts and the areas, each built at first
 * use.
 */
#include "EditorFace.h"

#include <cmath>

namespace MolvWindowTests
{
    juce::Image EditorFace::picture (const juce::String& fileName)
    {
        return juce::ImageFileFormat::loadFrom (juce::File (MOLV_SKIN_PICTURES).getChildFile (fileName));
    }

    juce::String EditorFace::skinFontFamily()
    {
        static const auto installed = juce::Font::findAllTypefaceNames();

        // The order is the preference: the first family installed wins, and JUCE's default sans
        // serif is used when none is.
        for (const auto* family : { "Verdana", "DejaVu Sans", "Bitstream Vera Sans" })
            if (installed.contains (family))
                return family;

        return juce::Font::getDefaultSansSerifFontName();
    }

    const std::vector<juce::Rectangle<int>>& EditorFace::uncoveredAreas()
    {
        static const std::vector<juce::Rectangle<int>> areas {
            { 80, 8, 112, 46 },     // the logo, under the invisible thank-you area
            { 760, 10, 34, 40 },    // "In" and "Out", left of the level sliders
            { 74, 305, 36, 16 },    // "rate"
            { 166, 331, 42, 17 },   // "swing"
            { 254, 317, 64, 16 },   // "playback"
            { 368, 305, 252, 17 },  // "attack", "decay", "sustain", "release"
            { 676, 332, 38, 16 },   // "filter"
            { 764, 332, 66, 16 },   // "pan depth"
            { 886, 326, 36, 16 },   // "mix"
            { 2, 130, 14, 160 },    // the margins left and right of the rows
            { 984, 130, 14, 160 },
            { 20, 442, 960, 16 },   // below the controls panel
            { 4, 466, 940, 28 },    // the footer's inside, left of the resizer corner
        };

        return areas;
    }

    juce::Rectangle<int> EditorFace::inImage (juce::Rectangle<int> area, int width, int height)
    {
        // Edges round inwards, so a pixel partly outside the area is left out: { 166, 331, 42, 17
        // } at 600 x 300 spans 99.6 to 124.8 across and 198.6 to 208.8 down, giving { 100, 199,
        // 24, 9 }.
        const auto sx = (double) width / layoutWidth, sy = (double) height / layoutHeight;
        const auto left = (int) std::ceil (area.getX() * sx), top = (int) std::ceil (area.getY() * sy);
        const auto right = (int) std::floor (area.getRight() * sx), bottom = (int) std::floor (area.getBottom() * sy);
        // An area thinner than a pixel can round to a right edge before its left; it becomes
        // empty, not negative.
        return { left, top, juce::jmax (0, right - left), juce::jmax (0, bottom - top) };
    }

    ImageDifference EditorFace::compareUncovered (const juce::Image& shot, const juce::Image& reference, int tolerance)
    {
        return compareAreas (shot, reference, uncoveredAreas(), tolerance);
    }

    ImageDifference EditorFace::compareAreas (const juce::Image& shot, const juce::Image& reference,
                                              const std::vector<juce::Rectangle<int>>& layoutAreas, int tolerance)
    {
        ImageDifference total;
        double sum = 0;

        for (const auto& area : layoutAreas)
        {
            const auto d = WindowScreenshot::compare (shot, reference, inImage (area, shot.getWidth(), shot.getHeight()),
                                                      tolerance);
            total.pixelsCompared += d.pixelsCompared;
            total.pixelsDifferent += d.pixelsDifferent;
            total.largestDifference = juce::jmax (total.largestDifference, d.largestDifference);
            // Weighted by pixels, so large areas count for more: means of 2 over 100 pixels and 6
            // over 300 pool to 5, not 4.
            sum += d.meanAbsoluteDifference * d.pixelsCompared;
        }

        total.meanAbsoluteDifference = total.pixelsCompared > 0 ? sum / total.pixelsCompared : 0;
        return total;
    }
}

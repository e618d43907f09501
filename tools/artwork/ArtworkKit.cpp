/*
 * Supplies the shared building blocks for drawing pictures: fonts loaded from files, text and
 * shapes as paths, shading effects, and PNG output. Text becomes a path first, so the same fills
 * and shadows work on letters and on shapes. Fonts::load() has to succeed before regular() or
 * bold() is used, and the effects paint at once, so the order of calls decides what lies on top.
 */
#include "ArtworkKit.h"

namespace MolvArtwork
{
    // Returns the first candidate that can be read and parsed, in the order of the list. usedPath
    // is set only on success, so it stays empty when none works.
    juce::Typeface::Ptr Fonts::loadTypeface (const juce::StringArray& candidates,
                                             juce::MemoryBlock& storage, juce::String& usedPath)
    {
        for (const auto& path : candidates)
        {
            const juce::File file (path);

            if (! file.existsAsFile() || ! file.loadFileAsData (storage) || storage.getSize() == 0)
                continue;

            // The typeface reads the font data in place, so the block stays alive with this object.
            if (auto face = juce::Typeface::createSystemTypefaceFor (storage.getData(), storage.getSize()))
            {
                usedPath = path;
                return face;
            }
        }

        return {};
    }

    bool Fonts::load()
    {
        const juce::StringArray regularFiles { "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                                               "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                               "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" };
        const juce::StringArray boldFiles { "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
                                            "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" };
        juce::String regularPath, boldPath;
        // The two weights are looked up separately and may come from different families; one
        // missing weight makes load() fail, and its path is then blank in the description.
        regularFace = loadTypeface (regularFiles, regularData, regularPath);
        boldFace = loadTypeface (boldFiles, boldData, boldPath);
        description = regularPath + ", " + boldPath;
        return regularFace != nullptr && boldFace != nullptr;
    }

    juce::Font Fonts::regular (float height) const   { return juce::Font (regularFace).withHeight (height); }
    juce::Font Fonts::bold (float height) const      { return juce::Font (boldFace).withHeight (height); }

    juce::Image makeImage (int width, int height, bool opaque)
    {
        // The software image type keeps the pixels in ordinary memory instead of the platform's
        // native image. Clearing makes an opaque picture start black.
        return juce::Image (opaque ? juce::Image::RGB : juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    }

    juce::Path textPath (const juce::String& text, const juce::Font& font, float x, float baselineY)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, text, x, baselineY);
        juce::Path p;
        glyphs.createPath (p);
        return p;
    }

    juce::Path centredTextPath (const juce::String& text, const juce::Font& font, float centreX, float centreY)
    {
        // The text is laid out at the origin, measured, and then shifted. Ink from (1, -14) to
        // (21, 0) has its centre at (11, -7), so centring it on (50, 20) moves it by (39, 27).
        auto p = textPath (text, font, 0.0f, 0.0f);
        const auto ink = p.getBounds();
        p.applyTransform (juce::AffineTransform::translation (centreX - ink.getCentreX(), centreY - ink.getCentreY()));
        return p;
    }

    juce::Path roundedRect (juce::Rectangle<float> r, float corner)
    {
        juce::Path p;
        p.addRoundedRectangle (r, corner);
        return p;
    }

    void fillVertical (juce::Graphics& g, const juce::Path& p, juce::Colour top, juce::Colour bottom)
    {
        // The gradient runs over the path's own height, so a shape gets the same shading wherever
        // it is placed.
        const auto b = p.getBounds();
        g.setGradientFill (juce::ColourGradient (top, 0.0f, b.getY(), bottom, 0.0f, b.getBottom(), false));
        g.fillPath (p);
    }

    void softShadow (juce::Graphics& g, const juce::Path& p, juce::Colour c, int radius, juce::Point<int> offset)
    {
        juce::DropShadow (c, radius, offset).drawForPath (g, p);
    }

    void innerShadow (juce::Graphics& g, const juce::Path& p, juce::Colour c, int radius, juce::Point<int> offset)
    {
        // A frame around the shape, blurred, and seen only through the shape.
        const auto outer = p.getBounds().expanded ((float) (radius * 2 + 4));
        // The margin keeps the blur of the frame's outer edge away from the shape: a radius of 3
        // leaves 10 pixels on each side.
        juce::Path frame;
        frame.addRectangle (outer);
        frame.addPath (p);
        // Even-odd filling turns the shape into a hole in the rectangle; otherwise the frame could
        // be solid and its shadow would cover the whole shape.
        frame.setUsingNonZeroWinding (false);

        // Restores the caller's clip region on return. The clip keeps the shadow from spilling
        // outside the shape, and a positive y offset pushes the upper rim's shadow down into it.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (p);
        juce::DropShadow (c, radius, offset).drawForPath (g, frame);
    }

    void engrave (juce::Graphics& g, const juce::Path& text, juce::Colour ink, juce::Colour light)
    {
        // The light copy must come first, so that the ink covers it and only its lower edge shows.
        g.setColour (light);
        g.fillPath (text, juce::AffineTransform::translation (0.0f, 1.0f));
        g.setColour (ink);
        g.fillPath (text);
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // Encoding in memory first means that a failed encoding leaves an existing file untouched.
        juce::MemoryOutputStream bytes;
        juce::PNGImageFormat png;

        if (! png.writeImageToStream (image, bytes))
            return false;

        return file.replaceWithData (bytes.getData(), bytes.getDataSize());
    }
}

/*
 * Gives the look-and-feel tests two ways to check drawing: by recorded calls and by pixels.
 * RecordingContext stands behind a juce::Graphics; saves, restores, clips and transforms change
 * its state stack, and drawing calls copy what they need from the top state into public lists,
 * which a test reads after painting. The image helpers render a painter into a cleared ARGB image
 * and count differing pixels. The helpers at the end compare floating-point geometry and print
 * values in failure messages.
 */
#pragma once

#include "lookandfeel/SkinImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

namespace LookAndFeelTests
{
    //==============================================================================
    // A graphics context that draws nothing and records what it is asked to draw,
    // with the transform and clip in force, so geometry can be checked exactly.
    class RecordingContext : public juce::LowLevelGraphicsContext
    {
    public:
        struct DrawnImage
        {
            juce::Image image;
            juce::AffineTransform imageTransform;     // image pixels to the current frame
            juce::AffineTransform contextTransform;   // current frame to the component
            std::optional<juce::Rectangle<int>> clip; // in the frame it was set in

            // In the frame current at the draw call, without contextTransform: a 10 x 20 image
            // scaled by 2 gives 0, 0, 20, 40, however the context is rotated.
            juce::Rectangle<float> target() const    { return image.getBounds().toFloat().transformedBy (imageTransform); }
        };

        struct FilledShape
        {
            juce::Rectangle<float> bounds;
            juce::Colour colour;
        };

        // The position is in the current frame; unlike the bounds of a FilledShape, it does not
        // have the context transform applied.
        struct DrawnGlyph
        {
            juce::Font font;
            juce::Point<float> position;
            juce::Colour colour;
        };

        std::vector<juce::String> events;   // "save", "restore", "clip", "image", "fill", "glyph", "transform"
        std::vector<DrawnImage> images;
        std::vector<FilledShape> fills;
        std::vector<DrawnGlyph> glyphs;
        std::vector<juce::Rectangle<int>> clips;

        bool isVectorDevice() const override                                 { return false; }
        void setOrigin (juce::Point<int> o) override                         { addTransform (juce::AffineTransform::translation ((float) o.x, (float) o.y)); }
        void addTransform (const juce::AffineTransform& t) override
        {
            events.push_back ("transform");
            // The new transform acts first and the older ones after it, so coordinates run from
            // the innermost frame out to the component. Swapping the two would turn a rotation
            // added after a translation about the wrong point.
            state().transform = t.followedBy (state().transform);
        }
        float getPhysicalPixelScaleFactor() override                         { return 1.0f; }
        bool clipToRectangle (const juce::Rectangle<int>& r) override
        {
            events.push_back ("clip");
            clips.push_back (r);
            // No clip yet means unlimited, so the first rectangle is taken whole and later ones
            // intersect with it: 0, 0, 100, 70 followed by 50, 50, 100, 100 leaves 50, 50, 50, 20.
            // Coordinates are used as given, without the transform.
            state().clip = state().clip.has_value() ? state().clip->getIntersection (r) : r;
            return true;
        }
        // Reduced to the bounding box, so gaps between the listed rectangles count as inside.
        bool clipToRectangleList (const juce::RectangleList<int>& list) override { return clipToRectangle (list.getBounds()); }
        // This and the next two leave neither an event nor a change of state.
        void excludeClipRectangle (const juce::Rectangle<int>&) override     {}
        void clipToPath (const juce::Path&, const juce::AffineTransform&) override {}
        void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override {}
        // juce::Graphics skips drawing that it takes to be clipped away. This answer, the huge
        // bounds and the non-empty clip below let such calls through to the lists.
        bool clipRegionIntersects (const juce::Rectangle<int>&) override     { return true; }
        juce::Rectangle<int> getClipBounds() const override                  { return { -10000, -10000, 20000, 20000 }; }
        bool isClipEmpty() const override                                    { return false; }
        // Duplicates the top entry, so later changes to transform, clip, colour and font last
        // until the matching restore.
        void saveState() override                                            { events.push_back ("save"); stack.push_back (stack.back()); }
        // A restore without a matching save is still logged, but the bottom state stays, because
        // state() needs an entry to refer to.
        void restoreState() override                                         { events.push_back ("restore"); if (stack.size() > 1) stack.pop_back(); }
        void beginTransparencyLayer (float) override                         {}
        void endTransparencyLayer() override                                 {}
        // A gradient or image fill is recorded by its colour member alone.
        void setFill (const juce::FillType& f) override                      { state().colour = f.colour; }
        void setOpacity (float) override                                     {}
        void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
        void fillRect (const juce::Rectangle<int>& r, bool) override         { fill (r.toFloat()); }
        void fillRect (const juce::Rectangle<float>& r) override             { fill (r); }
        void fillRectList (const juce::RectangleList<float>& list) override  { fill (list.getBounds()); }
        void fillPath (const juce::Path& p, const juce::AffineTransform& t) override { fill (p.getBoundsTransformed (t)); }
        void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
        {
            events.push_back ("image");
            images.push_back ({ image, t, state().transform, state().clip });
        }
        // The two ends become opposite corners, so a level line is recorded with zero height.
        void drawLine (const juce::Line<float>& l) override                  { fill ({ l.getStart(), l.getEnd() }); }
        void setFont (const juce::Font& f) override                          { state().font = f; }
        const juce::Font& getFont() override                                 { return state().font; }
        void drawGlyph (int, const juce::AffineTransform& t) override
        {
            events.push_back ("glyph");
            glyphs.push_back ({ state().font, { t.getTranslationX(), t.getTranslationY() }, state().colour });
        }

    private:
        struct State
        {
            juce::AffineTransform transform;
            std::optional<juce::Rectangle<int>> clip;
            juce::Colour colour { juce::Colours::black };
            juce::Font font;
        };

        std::vector<State> stack { State() };

        State& state()  { return stack.back(); }

        void fill (juce::Rectangle<float> r)
        {
            events.push_back ("fill");
            // Under a rotation this is the upright box around the turned shape, which can be
            // larger than the shape.
            fills.push_back ({ r.transformedBy (state().transform), state().colour });
        }
    };

    //==============================================================================
    inline juce::Image blankImage (int width, int height)
    {
        // The final true clears the pixels, so painting starts from transparent black.
        juce::Image image (juce::Image::ARGB, width, height, true);
        return image;
    }

    template <typename Painter>
    juce::Image render (int width, int height, Painter&& paint)
    {
        auto image = blankImage (width, height);
        juce::Graphics g (image);
        paint (g);
        return image;
    }

    // The embedded picture stretched over the target, as a reference to compare with.
    inline juce::Image renderReference (int width, int height, const Brevant::SkinImage& picture,
                                        juce::Rectangle<float> target)
    {
        return render (width, height, [&] (juce::Graphics& g) { picture.drawStretched (g, target); });
    }

    inline int countDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        // Images of different size count as wholly different. The 1 keeps the result above zero
        // even when both areas are 0, such as 0 x 5 against 3 x 0.
        if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
            return juce::jmax (a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight(), 1);

        const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);
        int different = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (da.getPixelColour (x, y).getARGB() != db.getPixelColour (x, y).getARGB())
                    ++different;

        return different;
    }

    // The validity checks come first: two null images have no differing pixel and would otherwise
    // pass as equal.
    inline bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        return a.isValid() && b.isValid() && countDifferentPixels (a, b) == 0;
    }

    inline bool isBlank (const juce::Image& image)
    {
        return countDifferentPixels (image, blankImage (image.getWidth(), image.getHeight())) == 0;
    }

    // A difference equal to the tolerance passes; a NaN on either side fails, because the
    // comparison is then false.
    inline bool nearlyEqual (float a, float b, float tolerance = 1.0e-3f)
    {
        return std::abs (a - b) <= tolerance;
    }

    inline bool nearlyEqual (juce::Rectangle<float> a, juce::Rectangle<float> b, float tolerance = 1.0e-3f)
    {
        return nearlyEqual (a.getX(), b.getX(), tolerance) && nearlyEqual (a.getY(), b.getY(), tolerance)
            && nearlyEqual (a.getWidth(), b.getWidth(), tolerance) && nearlyEqual (a.getHeight(), b.getHeight(), tolerance);
    }

    // Compares the matrix entry by entry. An error of 1e-4 in a scale entry moves a point 1000
    // units out by 0.1.
    inline bool nearlyEqual (const juce::AffineTransform& a, const juce::AffineTransform& b, float tolerance = 1.0e-4f)
    {
        return nearlyEqual (a.mat00, b.mat00, tolerance) && nearlyEqual (a.mat01, b.mat01, tolerance)
            && nearlyEqual (a.mat02, b.mat02, tolerance) && nearlyEqual (a.mat10, b.mat10, tolerance)
            && nearlyEqual (a.mat11, b.mat11, tolerance) && nearlyEqual (a.mat12, b.mat12, tolerance);
    }
}

// Rectangles print readably in failure messages.
namespace juce
{
    // These operators sit in namespace juce so that argument-dependent lookup finds them when
    // googletest prints a value.
    template <typename T>
    inline std::ostream& operator<< (std::ostream& os, const Rectangle<T>& r)  { return os << r.toString(); }
    inline std::ostream& operator<< (std::ostream& os, const Colour& c)        { return os << c.toDisplayString (true); }
}

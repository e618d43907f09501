/*
 * Draws the pictures of a set of controls in code with JUCE and pairs them with sample points,
 * pixels where the tone of a state can be read back. drawControlPictures passes one vector through
 * the add functions, which build shapes, paint them once per state and append the results through
 * picture(). Pictures of one family carry the same sample list, so one pixel can be compared from
 * state to state. Some points are fixed numbers tied to the drawing coordinates; others come from
 * solidPixel, which searches coverage masks. Moving a shape therefore means checking its samples
 * too.
 */
#include "ControlArtwork.h"

#include <cmath>

namespace MolvArtwork
{
    namespace
    {
        using juce::Point;
        using juce::Rectangle;

        const auto black = juce::Colours::black;
        const auto whiteC = juce::Colours::white;

        // The coverage of a shape, as an alpha mask of the picture's size.
        juce::Image coverage (const juce::Path& shape, int width, int height)
        {
            // The mask starts cleared, so pixels the shape never touches read as alpha 0. Filling
            // with opaque white makes the stored alpha equal to the coverage: 255 inside,
            // something between on an anti-aliased edge.
            juce::Image mask (juce::Image::SingleChannel, width, height, true, juce::SoftwareImageType());
            juce::Graphics g (mask);
            g.setColour (whiteC);
            g.fillPath (shape);
            return mask;
        }

        // A position outside the mask counts as not full, so a pixel on the picture's border can
        // pass solidAround only through the direction that stays inside.
        bool full (const juce::Image& mask, int x, int y)
        {
            return mask.getBounds().contains (x, y) && mask.getPixelAt (x, y).getAlpha() == 255;
        }

        // The opposite rule to full(): a position outside the mask counts as empty, so a pixel on
        // the border is not rejected for its missing neighbours. A partly covered pixel is neither
        // full nor empty.
        bool empty (const juce::Image& mask, int x, int y)
        {
            return ! mask.getBounds().contains (x, y) || mask.getPixelAt (x, y).getAlpha() == 0;
        }

        // Fully covered, and so are both neighbours across at least one direction.
        bool solidAround (const juce::Image& mask, int x, int y)
        {
            // One direction is enough so that thin strokes still qualify. A cross-bar only one
            // full row high passes through its left and right neighbours, and a stem one full
            // column wide through those above and below.
            return full (mask, x, y) && ((full (mask, x - 1, y) && full (mask, x + 1, y))
                                         || (full (mask, x, y - 1) && full (mask, x, y + 1)));
        }

        // Untouched, and so are its four neighbours.
        bool emptyAround (const juce::Image& mask, int x, int y)
        {
            // The check on the pixel above matters for embossed drawings: a copy of the shape
            // painted one pixel lower brings the coverage of (x, y - 1) to (x, y), so that one has
            // to be empty as well.
            return empty (mask, x, y) && empty (mask, x - 1, y) && empty (mask, x + 1, y)
                && empty (mask, x, y - 1) && empty (mask, x, y + 1);
        }

        // The pixel nearest to `preferred` that `inside` covers fully (see solidAround) and
        // `outside` (when given) leaves untouched: a pixel well away from any
        // anti-aliased edge, so sampling it gives the flat tone of the shape.
        Point<int> solidPixel (const juce::Path& inside, const juce::Path* outside, int width, int height,
                               Point<float> preferred)
        {
            const auto in = coverage (inside, width, height);
            // Without an outside shape this stays a null image, and isValid() then switches the
            // second test off in the loop.
            const auto out = outside != nullptr ? coverage (*outside, width, height) : juce::Image();
            Point<int> best { -1, -1 };
            auto bestDistance = 1.0e9f;

            for (int y = 0; y < height; ++y)
            {
                for (int x = 0; x < width; ++x)
                {
                    if (! solidAround (in, x, y) || (out.isValid() && ! emptyAround (out, x, y)))
                        continue;

                    // Distance is measured to the middle of the pixel, hence the added halves.
                    // Pixel (3, 6) has its middle at (3.5, 6.5), so it lies 0.5 away from a
                    // preferred point of (3.5, 7.0).
                    const auto d = preferred.getDistanceFrom ({ (float) x + 0.5f, (float) y + 0.5f });

                    // The strict comparison keeps the first of several equally near pixels in row
                    // order. For (3.5, 7.0), pixels (3, 6) and (3, 7) are both 0.5 away, and if
                    // both qualify (3, 6) wins, which keeps the result repeatable.
                    if (d < bestDistance)
                    {
                        bestDistance = d;
                        best = { x, y };
                    }
                }
            }

            // A shape too thin to hold one qualifying pixel leaves best at (-1, -1). The assertion
            // reports this in debug builds only; elsewhere the value is returned as it is, so try
            // a debug build after changing a font, a size or a shape.
            jassert (best.x >= 0);
            return best;
        }

        // Turns the short name into the file name, so "AmpButton_Off" becomes
        // "Molv_AmpButton_Off.png". The image and the samples are taken by value and moved on;
        // callers that pass a shared sample list keep their own copy for the next state.
        Picture picture (const juce::String& name, const juce::String& family, juce::Image image,
                         std::vector<Point<int>> samples)
        {
            // The braces fill Picture by position, so this order has to match the one in which it
            // takes its values.
            return { "Molv_" + name + ".png", family, std::move (image), std::move (samples) };
        }

        //==============================================================================
        // Step pad: dark bevelled frame, a face in the state's tone and a small inner square.
        juce::Image drawPad (juce::uint32 faceTone, juce::uint32 innerTone, juce::uint32 frameTone, bool glowing)
        {
            auto img = makeImage (40, 40);
            juce::Graphics g (img);

            // The body spans 4 to 36 in a picture of 40, which leaves a margin of 4 pixels on
            // every side for the shadow or the glow.
            const Rectangle<float> body (4.0f, 4.0f, 32.0f, 32.0f);
            const auto bodyPath = roundedRect (body, 4.0f);
            const auto face = colour (faceTone);
            const auto frame = colour (frameTone);

            if (glowing)
            {
                // A wide glow and then a tighter one, both in the colour of the face. They go down
                // before the frame, which then covers their middle and leaves only the part around
                // the body.
                softShadow (g, bodyPath, face.withAlpha (0.9f), 7);
                softShadow (g, bodyPath, face.withAlpha (0.7f), 3);
            }
            else
            {
                softShadow (g, bodyPath, black.withAlpha (0.28f), 3, { 0, 1 });
            }

            // The frame: lit from above, its lower edge in shade.
            fillVertical (g, bodyPath, frame.brighter (0.45f), frame.darker (0.35f));
            // A line one pixel wide, centred half a pixel inside the body, covers exactly the
            // outermost pixel ring, from 4 to 5 on the left. The radius shrinks by the same half,
            // from 4 to 3.5, to keep the corners concentric.
            g.setColour (black.withAlpha (0.55f));
            g.strokePath (roundedRect (body.reduced (0.5f), 3.5f), juce::PathStrokeType (1.0f));

            // The face, sunk into the frame.
            const auto faceArea = body.reduced (3.5f);
            const auto facePath = roundedRect (faceArea, 2.0f);
            fillVertical (g, facePath, face.brighter (0.10f), face.darker (0.10f));
            innerShadow (g, facePath, black.withAlpha (0.45f), 2, { 0, 1 });
            g.setColour (whiteC.withAlpha (0.22f));
            // The light lower lip of the recess. It starts 2 pixels in from either side, the
            // corner radius of the face, so it runs along the straight part of the edge only.
            g.fillRect (Rectangle<float> (faceArea.getX() + 2.0f, faceArea.getBottom() - 1.0f, faceArea.getWidth() - 4.0f, 1.0f));

            // The inner square, on whole pixels so its tone stays flat, sunk in a thin darker rim.
            const Rectangle<int> inner (15, 15, 10, 10);
            g.setColour (whiteC.withAlpha (0.28f));
            // Three fills in this order make the rim. The light one covers rows 15 to 26, the dark
            // one then covers rows 14 to 25, so a single light row, 26, remains below. The inner
            // tone finally takes rows 15 to 24.
            g.fillRect (inner.expanded (1).translated (0, 1));
            g.setColour (face.darker (0.6f));
            g.fillRect (inner.expanded (1));
            g.setColour (colour (innerTone));
            g.fillRect (inner);

            return img;
        }

        void addPads (std::vector<Picture>& out)
        {
            using namespace Tone;
            // The point (20, 20) falls inside the inner square, which covers pixels 15 to 24 both
            // ways. The tone found there is therefore innerTone, not the tone of the face.
            const std::vector<Point<int>> samples { { 20, 20 } };
            out.push_back (picture ("AmpButton_Off", "AmpButton", drawPad (padOffFace, padOffInner, padFrame, false), samples));
            out.push_back (picture ("AmpButton_Off_MouseOver", "AmpButton", drawPad (padOffHoverFace, padOffHoverInner, padFrame, false), samples));
            out.push_back (picture ("AmpButton_On", "AmpButton", drawPad (padOnFace, padOnInner, padFrame, false), samples));
            out.push_back (picture ("AmpButton_On_MouseOver", "AmpButton", drawPad (padOnHoverFace, padOnHoverInner, padFrame, false), samples));
            out.push_back (picture ("AmpButton_Current", "AmpButton", drawPad (padCurrentFace, padCurrentInner, padFrame, true), samples));
            out.push_back (picture ("AmpButton_Disabled", "AmpButton", drawPad (padDisabledFace, padDisabledInner, padDisabledFrame, false), samples));
        }

        //==============================================================================
        // Two letters, each centred in its half of the picture.
        juce::Path letterPair (const Fonts& fonts, juce::String first, juce::String second, float width, float height,
                               float fontHeight, bool boldFace)
        {
            const auto font = boldFace ? fonts.bold (fontHeight) : fonts.regular (fontHeight);
            // Both letters share the cap height, so centre them on one line.
            const auto capTop = textPath ("H", font, 0.0f, 0.0f).getBounds();
            const auto baseline = height * 0.5f - capTop.getCentreY();
            // Pulls both letters towards the middle. For a width of 45 the gap is 3.15, so the
            // centres move from 11.25 to 14.4 and from 33.75 to 30.6.
            const auto gap = width * 0.07f;
            juce::Path p;

            auto place = [&] (const juce::String& letter, float centreX)
            {
                auto glyph = textPath (letter, font, 0.0f, baseline);
                // The sideways shift is rounded to whole pixels, so the edges of a glyph fall on
                // the pixel grid just as they did at x = 0 and are not blurred further by the
                // centring. The drawn centre can be up to half a pixel off centreX.
                glyph.applyTransform (juce::AffineTransform::translation (std::round (centreX - glyph.getBounds().getCentreX()), 0.0f));
                p.addPath (glyph);
            };

            place (first, width * 0.25f + gap);
            place (second, width * 0.75f - gap);
            return p;
        }

        void addFilterModes (std::vector<Picture>& out, const Fonts& fonts)
        {
            constexpr int w = 45, h = 22;
            const auto lp = letterPair (fonts, "L", "P", (float) w, (float) h, 22.0f, true);
            const auto hp = letterPair (fonts, "H", "P", (float) w, (float) h, 22.0f, true);

            // The P is the same in both: its stem gives the tone. A pixel of the H's
            // cross-bar that the L leaves empty tells the two modes apart.
            const auto pOnly = letterPair (fonts, " ", "P", (float) w, (float) h, 22.0f, true);
            const auto toneSample = solidPixel (pOnly, nullptr, w, h, { 31.0f, 11.0f });
            // The pixel is full in hp, and in lp it is empty together with the one above it. The
            // light copy that draw() paints one pixel lower therefore leaves it untouched too, and
            // in the LP pictures it shows no trace of a letter.
            const auto modeSample = solidPixel (hp, &lp, w, h, { 14.0f, 11.0f });
            const std::vector<Point<int>> samples { toneSample, modeSample };

            // The light copy goes down first, one pixel lower, and the letters cover all but its
            // lower edge. Because the letters come last, a fully covered sample shows their tone
            // and not a mix with the white.
            auto draw = [&] (const juce::Path& letters, juce::uint32 tone)
            {
                auto img = makeImage (w, h);
                juce::Graphics g (img);
                g.setColour (whiteC.withAlpha (0.55f));
                g.fillPath (letters, juce::AffineTransform::translation (0.0f, 1.0f));
                g.setColour (colour (tone));
                g.fillPath (letters);
                return img;
            };

            out.push_back (picture ("FilterMode_LpMode", "FilterMode", draw (lp, Tone::letterMid), samples));
            out.push_back (picture ("FilterMode_LpMode_MouseOver", "FilterMode", draw (lp, Tone::letterDark), samples));
            out.push_back (picture ("FilterMode_HpMode", "FilterMode", draw (hp, Tone::letterMid), samples));
            out.push_back (picture ("FilterMode_HpMode_MouseOver", "FilterMode", draw (hp, Tone::letterDark), samples));
        }

        //==============================================================================
        void addSoftClips (std::vector<Picture>& out, const Fonts& fonts)
        {
            constexpr int w = 25, h = 14;
            const Rectangle<float> pillArea (0.5f, 0.5f, 24.0f, 13.0f);
            // The radius is half the height of 13, so the ends of the pill are full half circles.
            // The half-pixel inset keeps the outline inside the 25 by 14 picture.
            const auto pillPath = roundedRect (pillArea, 6.5f);

            const auto font = fonts.bold (11.5f);
            auto letters = centredTextPath ("SC", font, 12.5f, 7.0f);
            letters.applyTransform (juce::AffineTransform::translation (0.0f, 0.0f));

            // Two samples are needed because hovering changes the tone of the pill, while
            // switching on changes only that of the letters. The preferred height of 7 also keeps
            // this one clear of the rims in draw(), which solidPixel knows nothing about: they
            // reach down to 1.5 and start again at 12.5.
            const auto pillSample = solidPixel (pillPath, &letters, w, h, { 3.5f, 7.0f });
            // The preferred point is the middle of the text, which may fall between the two
            // letters. The search then takes the nearest pixel that lies well inside a stroke.
            const auto letterSample = solidPixel (letters, nullptr, w, h, { 12.5f, 7.0f });
            const std::vector<Point<int>> samples { pillSample, letterSample };

            auto draw = [&] (juce::uint32 pillTone, juce::uint32 letterTone)
            {
                auto img = makeImage (w, h);
                juce::Graphics g (img);
                g.setColour (colour (pillTone));
                g.fillPath (pillPath);
                // A faint rim light along the top, a darker rim along the bottom.
                {
                    // The clip makes the two straight bands follow the round ends of the pill. It
                    // has to end with this block, before the letters are drawn.
                    juce::Graphics::ScopedSaveState state (g);
                    g.reduceClipRegion (pillPath);
                    g.setColour (whiteC.withAlpha (0.16f));
                    g.fillRect (Rectangle<float> (0.0f, 0.0f, (float) w, 1.5f));
                    g.setColour (black.withAlpha (0.30f));
                    g.fillRect (Rectangle<float> (0.0f, (float) h - 1.5f, (float) w, 1.5f));
                }
                g.setColour (colour (letterTone));
                g.fillPath (letters);
                return img;
            };

            using namespace Tone;
            out.push_back (picture ("SoftClipButton_Off", "SoftClipButton", draw (pill, pillLetterMid), samples));
            out.push_back (picture ("SoftClipButton_Mouseover_Off", "SoftClipButton", draw (pillDark, pillLetterDim), samples));
            out.push_back (picture ("SoftClipButton_On", "SoftClipButton", draw (pill, pillLetterOn), samples));
            out.push_back (picture ("SoftClipButton_Mouseover_On", "SoftClipButton", draw (pillDark, pillLetterHover), samples));
        }

        //==============================================================================
        // An icon in one grey with a one-pixel light emboss below it.
        juce::Image drawIcon (int w, int h, const juce::Path& shape, juce::uint32 tone)
        {
            // The shape is filled once as a single path, so parts that overlap within it do not
            // show a seam. The emboss has to come first: the shape then hides it except along its
            // lower edges.
            auto img = makeImage (w, h);
            juce::Graphics g (img);
            g.setColour (whiteC.withAlpha (0.6f));
            g.fillPath (shape, juce::AffineTransform::translation (0.0f, 1.0f));
            g.setColour (colour (tone));
            g.fillPath (shape);
            return img;
        }

        juce::Path triangle (Point<float> a, Point<float> b, Point<float> c, float corner)
        {
            juce::Path p;
            p.addTriangle (a, b, c);
            // Rounding cuts the tips back, so the drawn triangle ends a little short of the corner
            // points given. Allow for that when lining up a tip with something else.
            return p.createPathWithRoundedCorners (corner);
        }

        void addPresetArrows (std::vector<Picture>& out)
        {
            constexpr int w = 42, h = 24;
            // The two arrows mirror each other about y = 12, the middle of the picture: y = 5 and
            // y = 19 change places. Both states thus fill the same box.
            const auto up = triangle ({ 21.0f, 5.0f }, { 32.0f, 19.0f }, { 10.0f, 19.0f }, 1.5f);
            const auto down = triangle ({ 10.0f, 5.0f }, { 32.0f, 5.0f }, { 21.0f, 19.0f }, 1.5f);
            // Only the up arrow is searched, yet the point must be covered in the down arrow too,
            // since both use this list. Four pixels tie around (21, 13) and the first in row
            // order, (20, 12), is taken; near the middle both triangles are wide enough to cover
            // it.
            const auto toneSample = solidPixel (up, nullptr, w, h, { 21.0f, 13.0f });
            // Near the upper left the down arrow is wide while the up arrow has barely begun. The
            // search settles on (14, 7), which is solid in one and clear in the other, so it tells
            // the directions apart.
            const auto directionSample = solidPixel (down, &up, w, h, { 15.0f, 8.0f });
            const std::vector<Point<int>> samples { toneSample, directionSample };

            using namespace Tone;
            out.push_back (picture ("PresetScroll_Up", "PresetScroll", drawIcon (w, h, up, iconLight), samples));
            out.push_back (picture ("PresetScroll_Up_MouseOver", "PresetScroll", drawIcon (w, h, up, iconMid), samples));
            out.push_back (picture ("PresetScroll_Up_MouseDown", "PresetScroll", drawIcon (w, h, up, iconDark), samples));
            out.push_back (picture ("PresetScroll_Down", "PresetScroll", drawIcon (w, h, down, iconLight), samples));
            out.push_back (picture ("PresetScroll_Down_MouseOver", "PresetScroll", drawIcon (w, h, down, iconMid), samples));
            out.push_back (picture ("PresetScroll_Down_MouseDown", "PresetScroll", drawIcon (w, h, down, iconDark), samples));
        }

        void addSaveButtons (std::vector<Picture>& out)
        {
            constexpr int w = 41, h = 41;
            // A tray open at the top, and an arrow coming down into it.
            juce::Path trayLine;
            trayLine.startNewSubPath (8.5f, 22.0f);
            trayLine.lineTo (8.5f, 32.5f);
            trayLine.lineTo (32.5f, 32.5f);
            trayLine.lineTo (32.5f, 22.0f);
            juce::Path tray;
            // Stroking turns the open line into an outline that can be filled together with the
            // arrow. At a width of 3.5 the floor of the tray spans 30.75 to 34.25, so the arrow,
            // whose tip stays above 27, does not touch it.
            juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (tray, trayLine);

            juce::Path arrow;
            // The shaft spans 18.25 to 22.75, which leaves three fully covered columns, 19 to 21.
            // That is just enough for the sample below to have full neighbours on both sides; a
            // narrower shaft would have to rely on the rows above and below.
            arrow.addRoundedRectangle (18.25f, 6.0f, 4.5f, 14.0f, 1.5f);
            // The head overlaps the shaft between y = 17.5 and 20. Both outlines run clockwise, so
            // under the path's default non-zero winding the overlap stays filled; a triangle given
            // in the other direction could cut a hole there.
            arrow.addPath (triangle ({ 13.0f, 17.5f }, { 28.0f, 17.5f }, { 20.5f, 27.0f }, 1.5f));

            juce::Path icon (tray);
            icon.addPath (arrow);
            const std::vector<Point<int>> samples { solidPixel (arrow, nullptr, w, h, { 20.5f, 12.0f }) };

            using namespace Tone;
            out.push_back (picture ("SaveButton_Default", "SaveButton", drawIcon (w, h, icon, iconLight), samples));
            out.push_back (picture ("SaveButton_MouseOver", "SaveButton", drawIcon (w, h, icon, iconMid), samples));
            out.push_back (picture ("SaveButton_MouseDown", "SaveButton", drawIcon (w, h, icon, iconDark), samples));
        }

        //==============================================================================
        // The maker's mark: a heavy Q (a ring whose short tail starts inside it) around a dot. Its coverage is
        // worked out once as a mask and then tinted, so overlapping parts never add up.
        juce::Image drawMark (float opacity)
        {
            constexpr int size = 63;
            // With outer and inner diameters of 46 and 30 around this centre, the ring is 8 pixels
            // thick and its top spans y = 7 to 15. The fixed sample (31, 11) in addMakerMarks sits
            // in the middle of that, so both move together.
            const Point<float> centre (31.5f, 30.0f);

            juce::Path body;
            body.addEllipse (Rectangle<float> (46.0f, 46.0f).withCentre (centre));
            juce::Path tailLine;
            // The tail starts about 10.6 from the centre, inside the hole of radius 15 and clear
            // of the dot of radius 5. It ends about 29 out, beyond the ring's outer radius of 23.
            tailLine.startNewSubPath (38.5f, 38.0f);
            tailLine.lineTo (51.0f, 51.5f);
            juce::Path tail;
            juce::PathStrokeType (8.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt).createStrokedPath (tail, tailLine);

            juce::Path hole;
            hole.addEllipse (Rectangle<float> (30.0f, 30.0f).withCentre (centre));
            juce::Path dot;
            dot.addEllipse (Rectangle<float> (10.0f, 10.0f).withCentre (centre));

            const auto bodyMask = coverage (body, size, size);
            const auto holeMask = coverage (hole, size, size);
            const auto dotMask = coverage (dot, size, size);
            const auto tailMask = coverage (tail, size, size);

            auto img = makeImage (size, size);
            // Write-only access does not promise the old contents, so the loop below has to set
            // every pixel, the fully transparent ones included.
            juce::Image::BitmapData out (img, juce::Image::BitmapData::writeOnly);

            for (int y = 0; y < size; ++y)
            {
                for (int x = 0; x < size; ++x)
                {
                    // Multiplying by the uncovered share of the hole keeps the inner edge smooth:
                    // where the body is full and the hole covers half a pixel, the ring gets 1.0 *
                    // (1 - 0.5) = 0.5.
                    const auto ring = bodyMask.getPixelAt (x, y).getFloatAlpha() * (1.0f - holeMask.getPixelAt (x, y).getFloatAlpha());
                    // Taking the largest coverage rather than the sum keeps joins even. Where ring
                    // and tail both cover half a pixel the result is 0.5, while adding them would
                    // give 1.0 and a visible dark spot.
                    const auto v = juce::jlimit (0.0f, 1.0f, juce::jmax (ring, tailMask.getPixelAt (x, y).getFloatAlpha(),
                                                                         dotMask.getPixelAt (x, y).getFloatAlpha()));
                    // Opacity scales the finished mask, so a fully covered pixel at 0.65 gets an
                    // alpha of about 166 out of 255.
                    out.setPixelColour (x, y, black.withAlpha (v * opacity));
                }
            }

            return img;
        }

        void addMakerMarks (std::vector<Picture>& out)
        {
            // A pixel in the top of the ring.
            const std::vector<Point<int>> samples { { 31, 11 } };
            // The mark is black in every state and only its opacity changes, so the states differ
            // at the sample in alpha, not in colour.
            out.push_back (picture ("Qob_Default", "Qob", drawMark (0.65f), samples));
            out.push_back (picture ("Qob_MouseOver", "Qob", drawMark (0.70f), samples));
            out.push_back (picture ("Qob_MouseDown", "Qob", drawMark (0.80f), samples));
            out.push_back (picture ("Qob_Toggled", "Qob", drawMark (0.10f), samples));
            out.push_back (picture ("Qob_Toggled_MouseOver", "Qob", drawMark (0.30f), samples));
        }

        //==============================================================================
        void addReverseArrows (std::vector<Picture>& out)
        {
            constexpr int w = 40, h = 39;
            juce::Path arrow;
            // The shaft begins at x = 15, inside the head that ends at x = 19, which hides its
            // rounded left end. Shaft and head are both centred on y = 19.5, half the height of
            // the picture.
            arrow.addRoundedRectangle (15.0f, 16.0f, 19.0f, 7.0f, 2.0f);
            arrow.addPath (triangle ({ 5.0f, 19.5f }, { 19.0f, 7.5f }, { 19.0f, 31.5f }, 2.0f));
            const std::vector<Point<int>> samples { solidPixel (arrow, nullptr, w, h, { 26.0f, 19.5f }) };

            using namespace Tone;
            out.push_back (picture ("Reverse_Off", "Reverse", drawIcon (w, h, arrow, arrowOff), samples));
            out.push_back (picture ("Reverse_Off_MouseOver", "Reverse", drawIcon (w, h, arrow, arrowOffHover), samples));
            out.push_back (picture ("Reverse_On", "Reverse", drawIcon (w, h, arrow, arrowOn), samples));
            out.push_back (picture ("Reverse_On_MouseOver", "Reverse", drawIcon (w, h, arrow, arrowOnHover), samples));
        }

        //==============================================================================
    }

    namespace
    {
        // Positions and radius scale with h alone and the x centre is fixed, so a different width
        // leaves the dots where they are. That lets one sample list serve the 98 and the 99 pixel
        // wide pictures.
        juce::Image drawSyncThumb (int w, int h, int litFromBottom)
        {
            auto img = makeImage (w, h);
            juce::Graphics g (img);

            for (int i = 0; i < 4; ++i)
            {
                // Turns the count from the bottom into an index into SyncDots::y: 0 lights index
                // 3, and 3 lights index 0. A value outside 0 to 3 would light none.
                const bool lit = (3 - i) == litFromBottom;
                // Whole-pixel centres keep the middle pixel of every dot flat.
                const Point<float> centre (13.5f, SyncDots::y[i] * (float) h);
                const auto r = SyncDots::radius * (float) h;
                juce::Path dot;
                dot.addEllipse (Rectangle<float> (r * 2.0f, r * 2.0f).withCentre (centre));

                if (lit)
                {
                    // Both halos lie under the dot, which is filled afterwards in the full tone,
                    // so the centre of a lit dot stays flat.
                    softShadow (g, dot, colour (Tone::dotLit).withAlpha (0.95f), 9);
                    softShadow (g, dot, colour (Tone::dotLit).withAlpha (0.9f), 4);
                    g.setColour (colour (Tone::dotLit));
                    g.fillPath (dot);
                }
                else
                {
                    softShadow (g, dot, black.withAlpha (0.5f), 2, { 0, 1 });
                    g.setColour (colour (Tone::dotWhite));
                    g.fillPath (dot);
                }
            }

            return img;
        }

        void addSyncThumbs (std::vector<Picture>& out)
        {
            std::vector<Point<int>> samples;

            for (int i = 0; i < 4; ++i)
                samples.push_back ({ 13, (int) std::floor (SyncDots::y[i] * 98.0f) });

            out.push_back (picture ("SyncSliderThumb_01", "SyncSliderThumb", drawSyncThumb (98, 98, 0), samples));
            out.push_back (picture ("SyncSliderThumb_02", "SyncSliderThumb", drawSyncThumb (98, 98, 1), samples));
            out.push_back (picture ("SyncSliderThumb_03", "SyncSliderThumb", drawSyncThumb (99, 98, 2), samples));
            out.push_back (picture ("SyncSliderThumb_04", "SyncSliderThumb", drawSyncThumb (98, 98, 3), samples));
        }

        //==============================================================================
        // The level groove and its thumb. The slider draws both far taller than the
        // slider itself and lets its bounds cut them, so only a middle band of each
        // shows: the groove and the knob are drawn inside that band.
        void addLevelParts (std::vector<Picture>& out)
        {
            {
                auto img = makeImage (114, 19);
                juce::Graphics g (img);
                // The band is 9.8 high and the radius 4.9, so the groove ends in half circles. The
                // sample (57, 11) lies about halfway down it and reads a blend of the two fill
                // tones, not either one alone.
                const Rectangle<float> band (3.2f, 6.1f, 110.0f, 9.8f);
                const auto groove = roundedRect (band, 4.9f);
                fillVertical (g, groove, colour (Tone::levelFillTop), colour (Tone::levelFillBottom));
                g.setColour (colour (Tone::levelRim));
                g.strokePath (roundedRect (band.reduced (0.5f), 4.4f), juce::PathStrokeType (1.0f));
                out.push_back (picture ("IOBackdrop", "IOBackdrop", std::move (img), { { 57, 11 } }));
            }
            {
                auto img = makeImage (21, 21);
                juce::Graphics g (img);
                juce::Path knob;
                // The knob and the cap share a centre and differ by 2 in diameter, so the rim tone
                // shows as a ring one pixel wide around the cap.
                knob.addEllipse (Rectangle<float> (10.2f, 10.2f).withCentre ({ 10.5f, 10.5f }));
                softShadow (g, knob, black.withAlpha (0.55f), 2, { 0, 1 });
                g.setColour (colour (Tone::levelRim));
                g.fillPath (knob);
                juce::Path cap;
                cap.addEllipse (Rectangle<float> (8.2f, 8.2f).withCentre ({ 10.5f, 10.5f }));
                // A straight gradient, not a radial one, running from the upper left to the lower
                // right so that the cap looks lit from above.
                g.setGradientFill (juce::ColourGradient (colour (Tone::levelThumb).brighter (0.5f), 8.0f, 6.5f,
                                                         colour (Tone::levelThumb).darker (0.3f), 12.5f, 14.5f, false));
                g.fillPath (cap);
                g.setColour (colour (Tone::levelThumb));
                // Paints one pixel of the plain thumb tone over the gradient, exactly where the
                // sample at (10, 10) reads. Without it the sample would return a blend of the
                // lighter and the darker shade.
                g.fillRect (10, 10, 1, 1);
                out.push_back (picture ("IOThumb", "IOThumb", std::move (img), { { 10, 10 } }));
            }
        }

        //==============================================================================
        void addSequenceStrips (std::vector<Picture>& out, const Fonts& fonts)
        {
            std::vector<Point<int>> samples;

            for (int i = 0; i < 8; ++i)
                samples.push_back ({ i * 120 + 16, 21 });

            for (int lit = 0; lit < 8; ++lit)
                out.push_back (picture ("SequenceSlider_0" + juce::String (lit + 1), "SequenceSlider", drawTabStrip (fonts, lit), samples));
        }

        //==============================================================================
        void addPanParts (std::vector<Picture>& out)
        {
            {
                auto img = makeImage (26, 119);
                juce::Graphics g (img);
                const Rectangle<float> slotArea (9.0f, 3.0f, 8.0f, 113.0f);
                const auto slotPath = roundedRect (slotArea, 4.0f);
                g.setColour (whiteC.withAlpha (0.8f));
                // This light ring is drawn first and lies half a pixel lower than the slot. The
                // slot then hides half of its upper line but none of the lower one, which makes
                // the bottom edge catch more light.
                g.strokePath (roundedRect (slotArea.expanded (0.5f).translated (0.0f, 0.5f), 4.5f), juce::PathStrokeType (1.0f));
                g.setColour (colour (Tone::slot));
                g.fillPath (slotPath);
                innerShadow (g, slotPath, black.withAlpha (0.9f), 2, { 0, 1 });

                // Ticks at full left, centre and full right of the thumb's travel.
                g.setColour (colour (Tone::iconLight));

                // The ticks are 46 pixels apart. Those on the left span x = 3 to 7 and those on
                // the right 19 to 23, so both stop 2 pixels short of the slot.
                for (auto y : { 11.0f, 57.0f, 103.0f })
                {
                    g.fillRect (Rectangle<float> (3.0f, y, 4.0f, 1.0f));
                    g.fillRect (Rectangle<float> (19.0f, y, 4.0f, 1.0f));
                }

                out.push_back (picture ("PanSlider_Background", "PanSlider_Background", std::move (img), { { 13, 59 } }));
            }

            auto drawThumb = [] (juce::uint32 faceTone, juce::uint32 dashTone)
            {
                auto img = makeImage (26, 18);
                juce::Graphics g (img);
                const Rectangle<float> block (1.0f, 1.0f, 24.0f, 16.0f);
                const auto blockPath = roundedRect (block, 3.0f);
                softShadow (g, blockPath, black.withAlpha (0.4f), 1, { 0, 1 });
                g.setColour (black.withAlpha (0.85f));
                // The dark block is filled whole and the face, one pixel smaller on each side, is
                // laid over it. What remains visible is a dark rim one pixel wide.
                g.fillPath (blockPath);
                const auto inner = roundedRect (block.reduced (1.0f), 2.0f);
                g.setColour (colour (faceTone));
                g.fillPath (inner);
                {
                    juce::Graphics::ScopedSaveState state (g);
                    g.reduceClipRegion (inner);
                    g.setColour (whiteC.withAlpha (0.3f));
                    // The light line takes row 2 and the dark one row 15, the first and last rows
                    // of the face. The clip keeps their ends inside its rounded corners.
                    g.fillRect (2, 2, 22, 1);
                    g.setColour (black.withAlpha (0.25f));
                    g.fillRect (2, 15, 22, 1);
                }
                g.setColour (colour (dashTone));
                g.fillRect (6, 8, 14, 2);
                return img;
            };

            // Row 5 lies between the light line in row 2 and the dash that begins in row 8, so the
            // sample reads the plain tone of the face.
            const std::vector<Point<int>> samples { { 13, 5 } };
            out.push_back (picture ("PanSlider_Thumb", "PanSlider_Thumb", drawThumb (Tone::panThumbFlat, Tone::dash), samples));
            out.push_back (picture ("PanSlider_Thumb_Disabled", "PanSlider_Thumb", drawThumb (Tone::panThumbDisabled, 0xff3a3d41), samples));
        }

        //==============================================================================
        juce::Image drawBar (juce::uint32 fillTone)
        {
            auto img = makeImage (5, 25);
            juce::Graphics g (img);
            g.setColour (colour (Tone::barOutline));
            g.fillPath (roundedRect ({ 0.0f, 0.0f, 5.0f, 25.0f }, 1.5f));
            g.setColour (colour (fillTone));
            // Whole-pixel coordinates leave a border one pixel wide in the outline tone and keep
            // the fill flat, so the sample at (2, 12), the very middle, gives fillTone.
            g.fillRect (1, 1, 3, 23);
            return img;
        }

        void addKnobThumbs (std::vector<Picture>& out)
        {
            using namespace Tone;
            const std::vector<Point<int>> samples { { 2, 12 } };
            out.push_back (picture ("SliderThumbs_LightGrey", "SliderThumbs", drawBar (barLightGrey), samples));
            out.push_back (picture ("SliderThumbs_Blue", "SliderThumbs", drawBar (barBlue), samples));
            out.push_back (picture ("SliderThumbs_Red", "SliderThumbs", drawBar (barRed), samples));
            out.push_back (picture ("SliderThumbs_Disabled", "SliderThumbs", drawBar (barDisabled), samples));
            out.push_back (picture ("SliderThumbs_Black", "SliderThumbs", drawBar (barBlack), samples));
        }
    }

    // addSequenceStrips calls this before its definition, so it depends on an earlier declaration.
    // The tab with index lit is drawn bright and the others dark; a value outside 0 to 7 gives a
    // strip with no lit tab.
    juce::Image drawTabStrip (const Fonts& fonts, int lit)
    {
        constexpr int w = 960, h = 43;
        const auto digitFont = fonts.bold (25.0f);
        auto img = makeImage (w, h);
        juce::Graphics g (img);

        for (int i = 0; i < 8; ++i)
        {
            const bool on = i == lit;
            // Eight cells of 120 make up the width of 960. A tab of 114 with 3 pixels on either
            // side fills one cell, which leaves 6 pixels between neighbours for their shadows.
            const Rectangle<float> tab ((float) i * 120.0f + 3.0f, 3.0f, 114.0f, 37.0f);
            const auto tabPath = roundedRect (tab, 5.0f);
            softShadow (g, tabPath, black.withAlpha (0.35f), 3, { 0, 1 });

            if (on)
                fillVertical (g, tabPath, colour (Tone::tabLitTop), colour (Tone::tabLitBottom));
            else
                fillVertical (g, tabPath, colour (Tone::tabDarkTop), colour (Tone::tabDarkBottom));

            {
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (tabPath);
                g.setColour (whiteC.withAlpha (on ? 0.35f : 0.12f));
                // The highlight takes the top row of the tab, which the outline drawn afterwards
                // crosses as well. At 0.6 black, the outline lets about 40 percent of it through.
                g.fillRect (tab.withHeight (1.0f));
            }

            g.setColour (black.withAlpha (0.6f));
            g.strokePath (roundedRect (tab.reduced (0.5f), 4.5f), juce::PathStrokeType (1.0f));

            const auto digit = centredTextPath (juce::String (i + 1), digitFont, tab.getCentreX(), tab.getCentreY());
            g.setColour (black.withAlpha (0.35f));
            // The dark copy sits one pixel above the digit, the reverse of the light copy below
            // the icons, so the digit looks cut into the tab.
            g.fillPath (digit, juce::AffineTransform::translation (0.0f, -1.0f));
            g.setColour (colour (on ? Tone::tabLitDigit : Tone::tabDigit));
            g.fillPath (digit);
        }

        return img;
    }

    // The add functions only append to the vector and share no other state, so the order of these
    // calls decides nothing but the order of the 54 pictures in the result.
    std::vector<Picture> drawControlPictures (const Fonts& fonts)
    {
        std::vector<Picture> out;
        addPads (out);
        addFilterModes (out, fonts);
        addSoftClips (out, fonts);
        addPresetArrows (out);
        addSaveButtons (out);
        addMakerMarks (out);
        addReverseArrows (out);
        addSyncThumbs (out);
        addLevelParts (out);
        addSequenceStrips (out, fonts);
        addPanParts (out);
        addKnobThumbs (out);
        return out;
    }
}

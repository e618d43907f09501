/*
 * Paints the fixed 1000 x 500 background of the editor and three pictures for checking it by eye:
 * an outline overlay, a mock-up with the controls in place, and a sheet of the control pictures.
 * Positions come from one table of widget rectangles, from which the knob and value-box helpers
 * derive circles and boxes, so background, overlay and mock-up agree on where things are.
 * drawEditorFace sends one painter through the layers in a set order, because later layers cover
 * earlier ones. The overlay and the mock-up both take a finished face and draw on a copy of it.
 */
#include "EditorFace.h"

#include <cmath>
#include <map>

namespace MolvArtwork
{
    namespace
    {
        using juce::Point;
        using juce::Rectangle;

        const auto black = juce::Colours::black;
        const auto whiteC = juce::Colours::white;

        //==============================================================================
        // Where the editor's widgets sit on the 1000 x 500 face, in face pixels. Each
        // rectangle is its container's layout rule applied at this size (header
        // 1000 x 62 at the top, component module 1000 x 400 below it, footer
        // 1000 x 38 at the bottom; in the module the sequence selector, the rows and
        // the controls panel 962 x 153 at (18, 286)), with each product made whole
        // the way that container does it, then moved by the container's position.
        // The face's captions, wells, grooves and boxes are placed from this table.
        struct WidgetArea
        {
            const char* name;
            Rectangle<int> bounds;
        };

        // Each entry is x, y, width, height in whole-face coordinates, not relative to its
        // container. The three frame parts tile the height: 0 to 62, 62 to 462, 462 to 500. The
        // names are keys for area(), which returns the first match, so they must be unique and
        // spelled exactly as the drawing code asks for them. Several captions, dividers and boxes
        // below use literal coordinates as well, so after moving a widget here check those too.
        const WidgetArea widgetAreas[] =
        {
            // Editor frame
            { "header",               { 0, 0, 1000, 62 } },
            { "componentModule",      { 0, 62, 1000, 400 } },
            { "footer",               { 0, 462, 1000, 38 } },
            // Header
            { "bypassButton",         { 0, 0, 62, 62 } },
            { "thanksButton",         { 75, 6, 145, 50 } },
            { "inputSlider",          { 798, 14, 125, 11 } },
            { "outputSlider",         { 798, 36, 125, 11 } },
            { "presetsContainer",     { 200, 0, 550, 62 } },
            { "softClipButton",       { 916, 8, 28, 16 } },
            { "preampSlider",         { 919, 27, 22, 23 } },
            { "masterMixSlider",      { 957, 14, 37, 39 } },
            // Preset bar
            { "saveButton",           { 242, 9, 47, 47 } },
            { "presetList",           { 296, 12, 398, 46 } },
            { "previousButton",       { 706, 9, 42, 24 } },
            { "forwardButton",        { 706, 34, 42, 24 } },
            // Component module
            { "sequenceSelector",     { 18, 62, 962, 85 } },
            { "sequenceSlider",       { 18, 83, 962, 42 } },
            { "ampList",              { 28, 139, 942, 30 } },
            { "panList",              { 28, 185, 942, 107 } },
            { "controlsPanel",        { 18, 286, 962, 153 } },
            // Controls panel
            { "rateSlider",           { 68, 326, 50, 52 } },
            { "lengthBox",            { 68, 385, 50, 25 } },
            { "swingAmountSlider",    { 167, 355, 40, 42 } },
            { "syncSlider",           { 244, 334, 80, 80 } },
            { "attackSlider",         { 367, 326, 50, 83 } },
            { "decaySlider",          { 434, 326, 50, 83 } },
            { "sustainSlider",        { 501, 326, 50, 83 } },
            { "releaseSlider",        { 568, 326, 50, 83 } },
            { "filterCutoffSlider",   { 672, 354, 45, 47 } },
            { "panAmountSlider",      { 775, 354, 45, 47 } },
            { "filterModeButton",     { 717, 347, 24, 12 } },
            { "reverseButton",        { 114, 308, 24, 24 } },
            { "mixSlider",            { 875, 346, 57, 59 } },
        };

        // The x of each of the 32 step columns of a row (face pixels); each is 26 wide.
        // The amplitude pads are 26 x 26 at y 139, the pan columns 26 x 107 at y 185.
        const int stepX[32] = { 28, 54, 81, 108, 135, 162, 189, 216,
                                269, 296, 323, 350, 376, 403, 430, 457,
                                510, 537, 564, 591, 618, 645, 672, 699,
                                751, 778, 805, 832, 859, 886, 913, 940 };
        constexpr int stepSide = 26;

        // Searches the table in order. The name is wrapped in a juce::String so that the text is
        // compared, not the two pointers. An unknown name stops a debug build at the assertion;
        // otherwise the caller gets an empty rectangle at 0, 0 and its drawing lands in the top
        // left corner.
        Rectangle<int> area (const char* name)
        {
            for (const auto& w : widgetAreas)
                if (juce::String (w.name) == name)
                    return w.bounds;

            jassertfalse;
            return {};
        }

        // The knob circle of a rotary slider: centre and radius as the knob look-and-feels
        // work them out from the knob area (halves of whole numbers, less a tenth of the height).
        struct Knob
        {
            // Can fall on a half pixel: a slider 45 wide at x 672 has its centre at 694.5.
            Point<float> centre;
            float radius;
        };

        // The halves are integer divisions, done before the tenth of the height is taken off, and
        // both must stay that way for the circle to match. For the rate slider, 50 x 52 at (68,
        // 326), the smaller half is 25, less 5.2 gives radius 19.8, with the centre at (93, 352).
        // For a width of 37 the half is 18, not 18.5.
        Knob knobIn (Rectangle<int> knobArea)
        {
            const auto r = (float) juce::jmin (knobArea.getWidth() / 2, knobArea.getHeight() / 2) - 0.1f * (float) knobArea.getHeight();
            return { { (float) knobArea.getX() + 0.5f * (float) knobArea.getWidth(),
                       (float) knobArea.getY() + 0.5f * (float) knobArea.getHeight() }, r };
        }

        // For sliders that give the knob their whole rectangle. The envelope sliders must go
        // through envelopeKnob instead: taken whole, the attack slider would put its centre at y
        // 367.5 rather than 355.
        Knob plainKnob (const char* name)   { return knobIn (area (name)); }

        // The envelope knobs keep the top 0.7 of their slider for the knob.
        Knob envelopeKnob (const char* name)
        {
            // Rounds to whole pixels before the circle is worked out. A height of 83 gives 58.1,
            // so 58, and the knob area is 50 x 58: radius 25 - 5.8 = 19.2, centre 29 below the
            // slider's top.
            const auto a = area (name);
            return knobIn (a.withHeight (juce::roundToInt (0.7 * a.getHeight())));
        }

        // The lower part of an envelope slider, where its value is written. For a slider 83 high
        // at y 326 the offset is 56.025, rounded to 56, and the height 24.9, rounded to 25, so the
        // box runs from y 382 to 407. It starts 2 pixels above the end of the knob area, which the
        // circle itself doesn't reach.
        Rectangle<int> envelopeValueBox (const char* name)
        {
            const auto a = area (name);
            return { a.getX(), a.getY() + juce::roundToInt (0.675 * a.getHeight()), a.getWidth(), juce::roundToInt (0.3 * a.getHeight()) };
        }

        // JUCE's default rotary arc: from 1.2 pi to 2.8 pi, clockwise from twelve o'clock.
        constexpr float arcStart = juce::MathConstants<float>::pi * 1.2f;
        // The sweep is 1.6 pi, or 288 degrees, and its middle is 2 pi, so a value of 0.5 points
        // straight up. The dots in knobWell and the thumbs in drawEditorPreview both interpolate
        // between these two angles, which keeps them in step.
        constexpr float arcEnd = juce::MathConstants<float>::pi * 2.8f;

        //==============================================================================
        struct FacePainter
        {
            // Both members are borrowed references, so the graphics context and the fonts must
            // outlive the painter. The methods set whatever colour or gradient they need before
            // filling and don't restore the previous one.
            juce::Graphics& g;
            const Fonts& fonts;

            juce::Font captionFont() const   { return fonts.bold (13.0f).withExtraKerningFactor (0.03f); }

            void caption (const juce::String& text, float centreX, float baselineY, const juce::Font& font)
            {
                // The left edge is rounded to a whole pixel, so a caption can sit up to half a
                // pixel off its centre. The y given here is the baseline, unlike captionLeft and
                // captionRight, which take the vertical centre.
                const auto width = font.getStringWidthFloat (text);
                engrave (g, textPath (text, font, std::round (centreX - width * 0.5f), baselineY),
                         colour (Tone::engraved), colour (Tone::engravedLight));
            }

            void captionLeft (const juce::String& text, float x, float centreY, const juce::Font& font)
            {
                // Centre by the cap height so words with and without descenders line up.
                const auto cap = textPath ("H", font, 0.0f, 0.0f).getBounds();
                // The "H" was measured with its baseline at 0, so its centre is negative, and
                // subtracting it moves the baseline down. With capitals 8 high the centre is -4,
                // and a centreY of 330 gives a baseline of 334.
                engrave (g, textPath (text, font, x, std::round (centreY - cap.getCentreY())),
                         colour (Tone::engraved), colour (Tone::engravedLight));
            }

            void captionRight (const juce::String& text, float right, float centreY, const juce::Font& font)
            {
                // Turns the right edge into a rounded left edge from the text's advance width,
                // then leaves the vertical centring to captionLeft.
                captionLeft (text, std::round (right - font.getStringWidthFloat (text)), centreY, font);
            }

            // A dark recessed well for a knob of the given circle.
            void knobWell (Knob k, float margin, bool scale)
            {
                // Painted from the outside in: a rim 2 pixels wider than the well, the well over
                // it, then a shadow inside the well. The rim's gradient runs from faint black at
                // the top to nearly white at the bottom, which makes the well look sunk under
                // light from above. The margin leaves some of the well visible around the knob
                // circle.
                const auto r = k.radius + margin;
                juce::Path rim;
                rim.addEllipse (Rectangle<float> (2.0f * (r + 2.0f), 2.0f * (r + 2.0f)).withCentre (k.centre));
                g.setGradientFill (juce::ColourGradient (black.withAlpha (0.22f), 0.0f, k.centre.y - r,
                                                         whiteC.withAlpha (0.9f), 0.0f, k.centre.y + r, false));
                g.fillPath (rim);

                juce::Path well;
                well.addEllipse (Rectangle<float> (2.0f * r, 2.0f * r).withCentre (k.centre));
                // The last argument makes this gradient radial. Its centre sits 0.2 r above the
                // well's centre and its end point on the bottom edge, so it spans 1.2 r: the outer
                // colour is reached exactly at the bottom, while the top edge, 0.8 r away, stays
                // part way between the two.
                g.setGradientFill (juce::ColourGradient (colour (Tone::wellCentre), k.centre.x, k.centre.y - r * 0.2f,
                                                         colour (Tone::well), k.centre.x, k.centre.y + r, true));
                g.fillPath (well);
                innerShadow (g, well, black.withAlpha (0.75f), 3, { 0, 2 });

                if (scale)
                {
                    // Eleven dots around the arc the thumb travels.
                    const auto dotRadius = juce::jlimit (0.9f, 1.4f, k.radius * 0.06f);

                    for (int i = 0; i <= 10; ++i)
                    {
                        // Step i covers a tenth of the sweep, 28.8 degrees. Dot 0 is at 216
                        // degrees, lower left; dot 5 at 360, the top; dot 10 at 504, lower right.
                        const auto a = arcStart + (arcEnd - arcStart) * (float) i / 10.0f;
                        const auto d = r + 5.0f;
                        // The angle runs clockwise from twelve o'clock and y grows downwards,
                        // hence sine for x and minus cosine for y. For the rate knob d is 19.8 + 2
                        // + 5 = 26.8, so the top dot is centred at y 325.2, below the caption's
                        // baseline at 318.
                        const Point<float> p (k.centre.x + d * std::sin (a), k.centre.y - d * std::cos (a));
                        const auto size = (i == 0 || i == 5 || i == 10) ? dotRadius * 1.5f : dotRadius;
                        // The light copy goes first, 0.8 lower, so that a sliver of it shows under
                        // the dark dot and the mark looks pressed in.
                        g.setColour (colour (Tone::engravedLight));
                        g.fillEllipse (Rectangle<float> (2.0f * size, 2.0f * size).withCentre (p.translated (0.0f, 0.8f)));
                        g.setColour (colour (Tone::engraved).withAlpha (0.85f));
                        g.fillEllipse (Rectangle<float> (2.0f * size, 2.0f * size).withCentre (p));
                    }
                }
            }

            // A recessed light box (value boxes, the preset display).
            void lightBox (Rectangle<float> r, float corner, juce::Colour top, juce::Colour bottom)
            {
                // Three shapes of nearly the same size are stacked, so the order matters: the
                // white one is moved 0.75 down and shows as a lit lower lip, the grey one covers
                // the rest of it and remains as a 1 pixel border, and the gradient fills the box
                // itself. The border lies outside r, so the result is 1 pixel larger on each side
                // than the rectangle passed in.
                g.setColour (whiteC.withAlpha (0.85f));
                g.fillPath (roundedRect (r.expanded (1.0f).translated (0.0f, 0.75f), corner + 1.0f));
                g.setColour (colour (0xff9aa2a6));
                g.fillPath (roundedRect (r.expanded (1.0f), corner + 1.0f));
                const auto inside = roundedRect (r, corner);
                fillVertical (g, inside, top, bottom);
                innerShadow (g, inside, black.withAlpha (0.35f), 3, { 0, 1 });
            }

            // A dark groove for a level slider, where the pale level bar is drawn over it.
            void levelGroove (Rectangle<int> slider)
            {
                // Takes the position from the slider but a fixed size of 111 x 10, so resizing a
                // level slider in the table doesn't resize its groove. For the input slider, 125
                // wide at x 798, the groove runs from 798.5 to 909.5.
                const Rectangle<float> r ((float) slider.getX() + 0.5f, (float) slider.getY() + 0.5f, 111.0f, 10.0f);
                g.setColour (whiteC.withAlpha (0.9f));
                g.fillPath (roundedRect (r.translated (0.0f, 1.0f), 5.0f));
                const auto groove = roundedRect (r, 5.0f);
                g.setColour (colour (Tone::groove));
                g.fillPath (groove);
                innerShadow (g, groove, black.withAlpha (0.9f), 2, { 0, 1 });
            }

            void divider (float x, float top, float bottom)
            {
                // A faint black column with a white one directly to its right reads as a scored
                // line. x should be a whole number, or both columns blur across pixels.
                g.setColour (black.withAlpha (0.16f));
                g.fillRect (Rectangle<float> (x, top, 1.0f, bottom - top));
                g.setColour (whiteC.withAlpha (0.7f));
                g.fillRect (Rectangle<float> (x + 1.0f, top, 1.0f, bottom - top));
            }

            //==============================================================================
            void background()
            {
                // The gradient spans the component module, y 62 to 462, and keeps its end colours
                // beyond. The fill covers the full face, and topBar and footerStrip later paint
                // over the two ends.
                g.setGradientFill (juce::ColourGradient (colour (Tone::panelTop), 0.0f, 62.0f, colour (Tone::panelBottom), 0.0f, 462.0f, false));
                g.fillRect (0, 0, 1000, 500);
            }

            void topBar()
            {
                // The fills go in order: the bar, its bright top row, its darker bottom row at y
                // 61, then a shadow fading out over y 62 to 68. The shadow falls on the module
                // below, so the background must already be there.
                const auto header = area ("header");
                g.setGradientFill (juce::ColourGradient (colour (Tone::barTop), 0.0f, 0.0f, colour (Tone::barBottom), 0.0f, (float) header.getBottom(), false));
                g.fillRect (header);
                g.setColour (whiteC);
                g.fillRect (0, 0, 1000, 1);
                g.setColour (colour (0xffa9b0b3));
                g.fillRect (0, header.getBottom() - 1, 1000, 1);
                g.setGradientFill (juce::ColourGradient (black.withAlpha (0.12f), 0.0f, (float) header.getBottom(),
                                                         black.withAlpha (0.0f), 0.0f, (float) header.getBottom() + 6.0f, false));
                g.fillRect (0, header.getBottom(), 1000, 6);

                // The product's logotype where the thank-you area lies, with a lit step as its full stop.
                const auto logoArea = area ("thanksButton").toFloat();
                const auto logoFont = fonts.bold (44.0f).withExtraKerningFactor (-0.02f);
                const auto cap = textPath ("M", logoFont, 0.0f, 0.0f).getBounds();
                // Centres the capital height, not the whole glyph box, on the middle of the area.
                // cap was measured at baseline 0, so cap.getY() is negative, and baseline +
                // cap.getY() below is the top of the capitals, where the gradient starts.
                const auto baseline = std::round (logoArea.getCentreY() - cap.getCentreY());
                const auto logo = textPath ("Molv", logoFont, logoArea.getX() + 10.0f, baseline);
                g.setColour (whiteC);
                g.fillPath (logo, juce::AffineTransform::translation (0.0f, 1.0f));
                g.setGradientFill (juce::ColourGradient (colour (0xff3a3f44), 0.0f, baseline + cap.getY(),
                                                         colour (0xff1f2225), 0.0f, baseline, false));
                g.fillPath (logo);
                const auto dotSize = 7.0f;
                // Placed from the drawn outline's right edge, so it follows the word if the font
                // or kerning changes. Its bottom edge rests on the baseline. The glow is painted
                // before the square so that it spreads only from behind it.
                const Rectangle<float> dot (logo.getBounds().getRight() + 3.0f, baseline - dotSize, dotSize, dotSize);
                softShadow (g, roundedRect (dot, 1.5f), colour (Tone::padCurrentFace).withAlpha (0.6f), 4);
                g.setColour (colour (Tone::padCurrentFace));
                g.fillRoundedRectangle (dot, 1.5f);

                // The display window behind the preset list.
                const auto list = area ("presetList").toFloat();
                // The list is 296 to 694 across, so the window covers 292 to 698 plus the 1 pixel
                // border, which stays clear of the save button ending at 289 and the scroll
                // buttons starting at 706. Its vertical place, 13 to 57, is fixed here.
                lightBox (Rectangle<float> (list.getX() - 4.0f, 13.0f, list.getWidth() + 8.0f, 44.0f), 6.0f,
                          colour (0xfff7f9f9), colour (0xffe8eced));

                // Levels: captions and grooves.
                const auto smallFont = fonts.bold (12.0f).withExtraKerningFactor (0.03f);
                const auto in = area ("inputSlider");
                const auto out = area ("outputSlider");
                // getCentreY() on a whole-number rectangle drops the half: 14 + 11 / 2 gives 19,
                // and the added 0.5 restores the true middle, 19.5.
                captionRight ("In", (float) in.getX() - 6.0f, (float) in.getCentreY() + 0.5f, smallFont);
                captionRight ("Out", (float) out.getX() - 6.0f, (float) out.getCentreY() + 0.5f, smallFont);
                levelGroove (in);
                levelGroove (out);

                // The pre-amp and master-mix wells.
                knobWell (plainKnob ("preampSlider"), 1.8f, false);
                knobWell (plainKnob ("masterMixSlider"), 1.9f, false);
            }

            void sequenceTabs (const juce::Image& strip)
            {
                // The 960 x 43 strip is stretched to the slider's 962 x 42, so it isn't copied
                // pixel for pixel. No tab is lit in the strip passed by drawEditorFace; the
                // mock-up lays a SequenceSlider picture over this same rectangle.
                g.drawImage (strip, area ("sequenceSlider").toFloat(), juce::RectanglePlacement::stretchToFit);
            }

            void rowArea()
            {
                // A sheet from (22, 133) to (978, 298), 6 pixels larger on each side than the two
                // lists it holds. The outer shadow and the grey border go first because the white
                // fill has to cover their middle.
                const Rectangle<float> r (22.0f, 133.0f, 956.0f, 165.0f);
                softShadow (g, roundedRect (r, 6.0f), black.withAlpha (0.25f), 4, { 0, 1 });
                g.setColour (colour (0xffa4abaf));
                g.fillPath (roundedRect (r.expanded (1.0f), 7.0f));
                const auto inside = roundedRect (r, 6.0f);
                g.setColour (colour (Tone::white));
                g.fillPath (inside);
                innerShadow (g, inside, black.withAlpha (0.18f), 3, { 0, 1 });

                // Hair lines between the four groups of eight steps, and between the two rows.
                g.setColour (colour (0xffe3e7e9));

                for (int group = 1; group < 4; ++group)
                {
                    // The midpoint of the gap between the last step of one group and the first of
                    // the next. Between steps 7 and 8 that is (216 + 26 + 269) / 2 = 255.5,
                    // rounded to 256. It has to come from stepX because the spacing isn't even:
                    // neighbours are 26 or 27 apart and groups 52 or 53.
                    const auto x = 0.5f * (float) (stepX[group * 8 - 1] + stepSide + stepX[group * 8]);
                    g.fillRect (Rectangle<float> (std::round (x), 139.0f, 1.0f, 153.0f));
                }

                // Lies in the gap between the pads, which end at y 165, and the pan columns, which
                // start at 185.
                g.fillRect (Rectangle<float> (28.0f, 176.0f, 942.0f, 1.0f));
            }

            void lowerPanel()
            {
                // Works from left to right through the groups. Knob wells and the horizontal
                // centres of captions follow the widget table, while caption baselines and
                // dividers are literal, so the headings stay aligned across groups whose knobs sit
                // at different heights.
                const auto font = captionFont();

                // Section dividers between the groups of controls.
                for (auto x : { 151.0f, 226.0f, 345.0f, 644.0f, 757.0f, 846.0f })
                    divider (x, 312.0f, 430.0f);

                // Rate, with the length box under it.
                const auto rate = plainKnob ("rateSlider");
                knobWell (rate, 2.0f, true);
                caption ("rate", rate.centre.x, 318.0f, font);
                const auto length = area ("lengthBox").toFloat();
                // The box is 3 pixels narrower on each side than the widget, and 20 high at y 387
                // inside the widget's 385 to 410. The envelope boxes use the same y and height, so
                // the five line up in a row.
                lightBox ({ length.getX() + 3.0f, 387.0f, length.getWidth() - 6.0f, 20.0f }, 3.0f, colour (0xffeef1f2), colour (0xffe2e6e7));

                // Shallow recesses for the reverse and filter-mode toggles.
                const auto reverse = area ("reverseButton").toFloat();
                lightBox (reverse.expanded (1.0f), 5.0f, colour (0xffe9edee), colour (0xffdde2e3));
                const auto filterMode = area ("filterModeButton").toFloat();
                // Growing the 24 x 12 button by 2 on each side makes it 28 x 16, so a corner of 8
                // is half the height and the ends become full half circles.
                lightBox (filterMode.expanded (2.0f, 2.0f), 8.0f, colour (0xffe9edee), colour (0xffdde2e3));

                // Swing.
                const auto swing = plainKnob ("swingAmountSlider");
                knobWell (swing, 2.0f, true);
                caption ("swing", swing.centre.x, 345.0f, font);

                // Playback: the slot behind the sync dots and the four modes beside them.
                const auto sync = area ("syncSlider").toFloat();
                caption ("playback", sync.getCentreX(), 330.0f, font);
                // SyncDots holds fractions of the picture, so x and the radius scale with the
                // width and y with the height. At 80 x 80 the dot column is 13.5 / 98 * 80 = 11.02
                // from the left, at x 255.02, and the radius is 3.76. Using the shared fractions
                // keeps the slot behind the dots if the slider is resized.
                const auto dotX = sync.getX() + SyncDots::x * sync.getWidth();
                const auto dotR = SyncDots::radius * sync.getWidth();
                // Spans the top dot to the bottom dot with 3 pixels of room at the sides and 3.5
                // at the ends. At this size it starts at about (248.3, 340.2) and is 13.5 wide and
                // 68.4 high.
                const Rectangle<float> slotArea (dotX - dotR - 3.0f, sync.getY() + SyncDots::y[0] * sync.getHeight() - dotR - 3.5f,
                                                 2.0f * (dotR + 3.0f), (SyncDots::y[3] - SyncDots::y[0]) * sync.getHeight() + 2.0f * dotR + 7.0f);
                g.setColour (whiteC.withAlpha (0.85f));
                g.fillPath (roundedRect (slotArea.translated (0.0f, 1.0f), slotArea.getWidth() * 0.5f));
                const auto slot = roundedRect (slotArea, slotArea.getWidth() * 0.5f);
                g.setColour (colour (Tone::slot));
                g.fillPath (slot);
                innerShadow (g, slot, black.withAlpha (0.9f), 2, { 0, 1 });

                const auto modeFont = fonts.bold (11.5f).withExtraKerningFactor (0.02f);
                // Listed from top to bottom to match SyncDots::y, so "Free" stands beside the
                // bottom dot, the one for value 0. Changing the order of either array alone would
                // label the dots wrongly.
                const char* modes[4] = { "Straight", "Trips", "Dotted", "Free" };

                for (int i = 0; i < 4; ++i)
                    captionLeft (modes[i], slotArea.getRight() + 6.0f, sync.getY() + SyncDots::y[i] * sync.getHeight(), modeFont);

                // The envelope: four knobs with value boxes.
                const char* envelope[4] = { "attackSlider", "decaySlider", "sustainSlider", "releaseSlider" };
                const char* envelopeNames[4] = { "attack", "decay", "sustain", "release" };

                // The two arrays are read with one index and must keep the same order. Each value
                // box takes its x and width from envelopeValueBox but its y from the row of the
                // length box, 5 pixels below the top of the area returned.
                for (int i = 0; i < 4; ++i)
                {
                    const auto k = envelopeKnob (envelope[i]);
                    knobWell (k, 2.0f, true);
                    caption (envelopeNames[i], k.centre.x, 318.0f, font);
                    const auto box = envelopeValueBox (envelope[i]).toFloat();
                    lightBox ({ box.getX() + 3.0f, 387.0f, box.getWidth() - 6.0f, 20.0f }, 3.0f, colour (0xffeef1f2), colour (0xffe2e6e7));
                }

                // Filter, pan depth and mix.
                const auto filter = plainKnob ("filterCutoffSlider");
                knobWell (filter, 2.0f, true);
                caption ("filter", filter.centre.x, 345.0f, font);

                const auto pan = plainKnob ("panAmountSlider");
                knobWell (pan, 2.0f, true);
                caption ("pan depth", pan.centre.x, 345.0f, font);

                const auto mix = plainKnob ("mixSlider");
                knobWell (mix, 2.0f, true);
                caption ("mix", mix.centre.x, 339.0f, font);
            }

            void footerStrip()
            {
                const auto footer = area ("footer");
                g.setColour (colour (Tone::footer));
                g.fillRect (footer);
                g.setColour (colour (0xff000000));
                g.fillRect (footer.withHeight (1));
            }
        };
    }

    // The background goes first because it fills the whole face, and the top bar next because its
    // shadow blends into that background. The remaining parts lie on top of both, with the footer
    // covering the bottom 38 rows.
    juce::Image drawEditorFace (const Fonts& fonts)
    {
        auto face = makeImage (1000, 500, true);
        juce::Graphics g (face);
        FacePainter painter { g, fonts };
        painter.background();
        painter.topBar();
        painter.sequenceTabs (drawTabStrip (fonts, -1));
        painter.rowArea();
        painter.lowerPanel();
        painter.footerStrip();
        return face;
    }

    //==============================================================================
    juce::Image drawLayoutOverlay (const juce::Image& face)
    {
        // createCopy gives separate pixels; a plain Image copy would share them, and the outlines
        // would then appear in the caller's face. Orange marks containers, light blue widgets,
        // green the step cells, and magenta the derived knob circles and envelope value boxes.
        auto img = face.createCopy();
        juce::Graphics g (img);

        for (const auto& w : widgetAreas)
        {
            // The table doesn't record which entries are containers, so they are named here. A
            // container added to the table is outlined as a widget until its name is added to this
            // test.
            const bool container = juce::String (w.name) == "header" || juce::String (w.name) == "componentModule"
                                || juce::String (w.name) == "footer" || juce::String (w.name) == "controlsPanel"
                                || juce::String (w.name) == "presetsContainer" || juce::String (w.name) == "sequenceSelector";
            g.setColour (container ? juce::Colour (0xc0ff8000) : juce::Colour (0xe000c0ff));
            g.drawRect (w.bounds, 1);
        }

        g.setColour (juce::Colour (0xc000ff40));

        for (int i = 0; i < 32; ++i)
        {
            g.drawRect (stepX[i], 139, stepSide, stepSide, 1);
            g.drawRect (stepX[i], 185, stepSide, 107, 1);
        }

        g.setColour (juce::Colour (0xe0ff00ff));

        for (auto name : { "preampSlider", "masterMixSlider", "rateSlider", "swingAmountSlider", "filterCutoffSlider", "panAmountSlider", "mixSlider" })
        {
            const auto k = plainKnob (name);
            // Outlines the bare knob circle, without the margin that knobWell adds, so on the rate
            // knob a 2 pixel ring of well should show outside the line.
            g.drawEllipse (Rectangle<float> (2.0f * k.radius, 2.0f * k.radius).withCentre (k.centre), 1.0f);
        }

        for (auto name : { "attackSlider", "decaySlider", "sustainSlider", "releaseSlider" })
        {
            const auto k = envelopeKnob (name);
            g.drawEllipse (Rectangle<float> (2.0f * k.radius, 2.0f * k.radius).withCentre (k.centre), 1.0f);
            g.drawRect (envelopeValueBox (name), 1);
        }

        return img;
    }

    //==============================================================================
    juce::Image drawEditorPreview (const juce::Image& face, const std::vector<Picture>& pictures, const Fonts& fonts)
    {
        // The mock-up shows how the control pictures sit on the face, using made-up values. The
        // map is keyed by file name without ".png", so "Qob_Default" is looked up as
        // "Molv_Qob_Default". A missing key makes operator[] insert a null image, which JUCE
        // doesn't draw, so a misspelt name shows as a gap.
        std::map<juce::String, juce::Image> byName;

        for (const auto& p : pictures)
            byName[p.fileName.upToLastOccurrenceOf (".png", false, false)] = p.image;

        auto img = face.createCopy();
        juce::Graphics g (img);

        auto draw = [&] (const char* name, Rectangle<float> r)
        {
            g.setOpacity (1.0f); // drawImage draws at the current colour's opacity
            g.drawImage (byName[juce::String ("Molv_") + name], r, juce::RectanglePlacement::stretchToFit);
        };

        auto knob = [&] (Knob k, const char* thumb, float widthFactor, float value)
        {
            juce::Graphics::ScopedSaveState state (g);
            const auto angle = arcStart + value * (arcEnd - arcStart);
            // Rotates about the origin first and then moves the origin to the knob's centre. The
            // thumb is therefore placed relative to 0, 0, pointing up from 0.05 to 1 radius away,
            // and swings round the centre. In the other order it would circle the face's corner.
            // The saved state undoes the transform for the next knob.
            g.addTransform (juce::AffineTransform::rotation (angle).translated (k.centre));
            // widthFactor is a share of the diameter: 0.25 on the rate knob's radius of 19.8 gives
            // a thumb 9.9 wide and 18.8 long.
            const auto w = widthFactor * 2.0f * k.radius;
            draw (thumb, { -w / 2.0f, -k.radius, w, 0.95f * k.radius });
        };

        auto level = [&] (Rectangle<int> slider, float v)
        {
            juce::Graphics::ScopedSaveState state (g);
            // Clips to the slider before the origin moves, while its rectangle is still in face
            // coordinates. Both pictures are taller than the slider and rely on this clip to be
            // cut to its height.
            g.reduceClipRegion (slider);
            g.setOrigin (slider.getPosition());
            const auto H = (float) slider.getHeight();
            const auto X = (float) juce::jmin (12, (int) (H * 0.5f));
            const auto W = (float) slider.getWidth() - 2.0f * X;
            const auto m = X;
            // t is the value-dependent part of the bar. For the 125 x 11 input slider at 0.75, X
            // and m are 5 and W is 115, so t = 115 * 0.75 * 0.85 - 10 = 63.3.
            const auto t = W * v * 0.85f - m - X;
            {
                juce::Graphics::ScopedSaveState clip (g);
                // The backdrop keeps one size whatever the value, and this clip shows only its
                // left part, so the bar is cut rather than squashed. The inner saved state ends
                // before the thumb is drawn; otherwise the thumb would lose its right half. In the
                // example above the thumb spans about x 68.8 to 90.8 and the bar stops near its
                // middle.
                g.reduceClipRegion (juce::roundToInt (-0.5f * m), juce::roundToInt (-0.5125f * H), juce::roundToInt (1.5f * H + t), juce::roundToInt (1.75f * H));
                draw ("IOBackdrop", { -0.5f * m, -0.5125f * H, 0.5f * H + W - m - X, 1.75f * H });
            }
            draw ("IOThumb", { 0.5f * H + t, -0.5f * H, 2.0f * H, 2.0f * H });
        };

        // Header.
        draw ("Qob_Default", area ("bypassButton").toFloat());
        draw ("SoftClipButton_On", area ("softClipButton").toFloat());
        level (area ("inputSlider"), 0.75f);
        level (area ("outputSlider"), 0.62f);
        knob (plainKnob ("preampSlider"), "SliderThumbs_LightGrey", 0.25f, 0.4f);
        knob (plainKnob ("masterMixSlider"), "SliderThumbs_LightGrey", 0.25f, 1.0f);
        draw ("SaveButton_Default", area ("saveButton").toFloat());
        draw ("PresetScroll_Up", area ("previousButton").toFloat());
        draw ("PresetScroll_Down_MouseOver", area ("forwardButton").toFloat());
        {
            const auto list = area ("presetList").toFloat();
            g.setColour (juce::Colour (0x99000000));
            g.setFont (fonts.bold (list.getHeight() * 0.7f));
            g.drawText ("BOUNCY HALF TIME", list, juce::Justification::centred, true);
        }

        // Sequence selector, rows.
        draw ("SequenceSlider_03", area ("sequenceSlider").toFloat());
        // Steps are counted from 0, so 24 leaves steps 0 to 23 active and 24 to 31 disabled,
        // matching the "24" written in the length box below.
        const int length = 24;

        for (int i = 0; i < 32; ++i)
        {
            const bool on = (i % 4 == 0) || (i % 7 == 3);
            // The first match wins, so a step past the length is disabled whatever its pattern.
            // Step 10 is also on in the pattern (10 % 7 is 3) but is drawn as the current one, and
            // step 13 is off, so it gets the mouse-over picture for off.
            const char* pad = i >= length ? "AmpButton_Disabled"
                            : i == 10 ? "AmpButton_Current"
                            : i == 13 ? (on ? "AmpButton_On_MouseOver" : "AmpButton_Off_MouseOver")
                            : on ? "AmpButton_On" : "AmpButton_Off";
            draw (pad, Rectangle<int> (stepX[i], 139, stepSide, stepSide).toFloat());

            const Rectangle<float> column ((float) stepX[i], 185.0f, (float) stepSide, 107.0f);
            draw ("PanSlider_Background", column);
            const auto value = std::sin ((float) i * 0.45f) * 0.8f;
            // Maps 1 to 12 pixels from the top of the column and -1 to 12 from the bottom, with 83
            // pixels of travel between. Step 0 has value 0, so sliderPos is 53.5 and the thumb's
            // top lies at 185 + 41.5 = 226.5. The factor 0.8 above keeps the positions between
            // 20.3 and 86.7.
            const auto sliderPos = 12.0f + (1.0f - (value + 1.0f) * 0.5f) * (107.0f - 24.0f);
            const Rectangle<float> thumb (column.getX(), column.getY() + sliderPos - 12.0f, (float) stepSide, 0.8f * (float) stepSide);
            draw ("PanSlider_Thumb", thumb);

            if (i >= length)
            {
                // Drawn over the enabled pair in the same rectangles, so this must come after it.
                draw ("PanSlider_Background", column);
                draw ("PanSlider_Thumb_Disabled", thumb);
            }
        }

        // Controls panel.
        knob (plainKnob ("rateSlider"), "SliderThumbs_Blue", 0.25f, 5.0f / 7.0f);
        knob (plainKnob ("mixSlider"), "SliderThumbs_Blue", 0.25f, 1.0f);
        knob (plainKnob ("swingAmountSlider"), "SliderThumbs_Red", 0.25f, 0.2f);
        knob (plainKnob ("filterCutoffSlider"), "SliderThumbs_Red", 0.25f, 0.8f);
        knob (plainKnob ("panAmountSlider"), "SliderThumbs_Red", 0.25f, 0.5f);
        draw ("SyncSliderThumb_04", area ("syncSlider").toFloat());
        draw ("FilterMode_LpMode", area ("filterModeButton").toFloat());
        draw ("Reverse_Off", area ("reverseButton").toFloat());

        const char* envelope[4] = { "attackSlider", "decaySlider", "sustainSlider", "releaseSlider" };
        const float values[4] = { 0.01f, 0.25f, 0.8f, 0.35f };

        for (int i = 0; i < 4; ++i)
        {
            knob (envelopeKnob (envelope[i]), "SliderThumbs_Black", 0.2675f, values[i]);
            const auto box = envelopeValueBox (envelope[i]).toFloat();
            g.setColour (juce::Colour (0x99202020));
            g.setFont (fonts.regular (box.getHeight() * 0.7f));
            // Moves the text down by a whole number of pixels: for a box 25 high the shift is 5,
            // from y 382 to 387, where the light box on the face begins.
            g.drawText (juce::String (values[i]), box.withY (box.getY() + (float) (int) (0.2f * box.getHeight())), juce::Justification::centred, true);
        }

        {
            const auto box = area ("lengthBox").toFloat();
            g.setColour (juce::Colour (0x80202020));
            g.setFont (fonts.regular (box.getHeight() * 0.7f));
            g.drawText ("24", box, juce::Justification::centred, true);
        }

        // Footer.
        {
            const auto footer = area ("footer");
            g.setColour (black);
            g.drawRect (footer, 1);
            g.setColour (juce::Colour (0xbfffffff));
            g.setFont (fonts.regular ((float) (int) ((float) footer.getHeight() * 0.8f)));
            // The text area is shifted 10 right and 2 up as a whole, so its right end passes the
            // face's edge by 10 pixels. The font height is cut to a whole number: 38 * 0.8 = 30.4
            // becomes 30.
            g.drawText ("Click to toggle gate on or off.", footer.translated (10, -2).toFloat(), juce::Justification::centredLeft, true);
        }

        return img;
    }

    //==============================================================================
    juce::Image drawContactSheet (const std::vector<Picture>& pictures, const Fonts& fonts)
    {
        // Works in two passes, because the sheet's height is known only after the cells have been
        // laid out. list holds pointers into the caller's vector, which stays unchanged during the
        // call, and cells[i] belongs to list[i].
        constexpr int columnWidth = 560, scale = 4;
        std::vector<const Picture*> list;

        for (const auto& p : pictures)
            if (p.fileName != "Molv_Layout.png")
                list.push_back (&p);

        // Lay the pictures out in rows, each cell wide enough for the enlarged picture twice.
        int x = 0, y = 0, rowHeight = 0, width = 1800;
        std::vector<Rectangle<int>> cells;

        for (auto* p : list)
        {
            auto w = p->image.getWidth() * scale;
            auto h = p->image.getHeight() * scale;

            // Pictures over 250 pixels wide are shown at their own size instead of four times
            // enlarged; exactly 250 gives 1000 and is still enlarged. The second pass repeats this
            // choice, and the two must agree or a picture won't fit its cell.
            if (w > 1000) { w = p->image.getWidth(); h = p->image.getHeight(); }

            // Room for two copies with margins, but at least 280 so that the file name has space.
            // A 26 x 26 picture becomes 104 wide, needs 238 and gets 280, so six such cells fit in
            // a row and the seventh would end at 1960 and wraps.
            const auto cellW = juce::jmax (columnWidth / 2, 2 * w + 30);

            if (x + cellW > width)
            {
                x = 0;
                y += rowHeight;
                rowHeight = 0;
            }

            cells.push_back ({ x, y, cellW, h + 40 });
            x += cellW;
            // A row is as high as its tallest cell. The last row is never added to y in the loop,
            // hence y + rowHeight for the sheet's height.
            rowHeight = juce::jmax (rowHeight, h + 40);
        }

        auto img = makeImage (width, y + rowHeight, true);
        juce::Graphics g (img);
        g.fillAll (juce::Colour (0xff808080));
        // Low quality picks the nearest pixel, so enlarged pictures show hard-edged squares and
        // single pixels can be judged. Smoothing would blur them together.
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);

        for (size_t i = 0; i < list.size(); ++i)
        {
            const auto& p = *list[i];
            const auto cell = cells[i];
            auto w = p.image.getWidth() * scale;
            auto h = p.image.getHeight() * scale;

            if (w > 1000) { w = p.image.getWidth(); h = p.image.getHeight(); }

            // The picture appears once on the panel colour and once on near black, because
            // half-transparent edges and shadows that vanish on one show up on the other. The 22
            // pixels above leave room for the file name.
            const Rectangle<int> light (cell.getX() + 5, cell.getY() + 22, w, h);
            const Rectangle<int> dark (light.getRight() + 10, light.getY(), w, h);
            g.setColour (colour (Tone::panelTop));
            g.fillRect (light);
            g.setColour (colour (0xff202020));
            g.fillRect (dark);
            g.drawImage (p.image, light.toFloat());
            g.drawImage (p.image, dark.toFloat());
            g.setColour (juce::Colours::white);
            g.setFont (fonts.regular (13.0f));
            g.drawText (p.fileName, cell.getX() + 5, cell.getY() + 3, cell.getWidth() - 10, 16, juce::Justification::left, true);
        }

        return img;
    }
}

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace MolvArtwork
{
    // The tones every picture is drawn from. The flat tones that tests sample
    // (one pixel per picture) are named here so that restyling keeps them in one
    // place; see the sample table in ControlArtwork.cpp.
    namespace Tone
    {
        // Panels of the editor face.
        constexpr juce::uint32 panelTop         = 0xffdde1e2;
        constexpr juce::uint32 panelBottom      = 0xffcfd4d6;
        constexpr juce::uint32 barTop           = 0xffeff1f1;
        constexpr juce::uint32 barBottom        = 0xffe1e5e6;
        constexpr juce::uint32 white            = 0xffffffff;
        constexpr juce::uint32 footer           = 0xff0c0d0e;
        constexpr juce::uint32 engraved         = 0xff4a5054;
        constexpr juce::uint32 engravedLight    = 0xfff6f8f8;
        constexpr juce::uint32 well             = 0xff2a2e32;
        constexpr juce::uint32 wellCentre       = 0xff3a3f44;
        constexpr juce::uint32 rimDark          = 0xff1d2023;
        constexpr juce::uint32 groove           = 0xff34383c;

        // Greys of the icon families (at rest, highlighted, pressed).
        constexpr juce::uint32 iconLight        = 0xffa5abaf;
        constexpr juce::uint32 iconMid          = 0xff7d8287;
        constexpr juce::uint32 iconDark         = 0xff464b50;

        // Step pads: face tone and the tone of the small inner square.
        constexpr juce::uint32 padFrame         = 0xff2b2e32;
        constexpr juce::uint32 padOffFace       = 0xffcbcfd2;
        constexpr juce::uint32 padOffInner      = 0xffb6bbbf;
        constexpr juce::uint32 padOffHoverFace  = 0xffa2a7ab;
        constexpr juce::uint32 padOffHoverInner = 0xff8e9398;
        constexpr juce::uint32 padOnFace        = 0xffc4262e;
        constexpr juce::uint32 padOnInner       = 0xffa81e25;
        constexpr juce::uint32 padOnHoverFace   = 0xffe0555b;
        constexpr juce::uint32 padOnHoverInner  = 0xffcc4349;
        constexpr juce::uint32 padCurrentFace   = 0xffff3b2f;
        constexpr juce::uint32 padCurrentInner  = 0xffff7a5c;
        constexpr juce::uint32 padDisabledFace  = 0xff232528;
        constexpr juce::uint32 padDisabledInner = 0xff18191b;
        constexpr juce::uint32 padDisabledFrame = 0xff101113;

        // Letter buttons (filter mode) and the soft-clip pill.
        constexpr juce::uint32 letterMid        = 0xff7f8489;
        constexpr juce::uint32 letterDark       = 0xff4d5257;
        constexpr juce::uint32 pill             = 0xff3a3e43;
        constexpr juce::uint32 pillDark         = 0xff222528;
        constexpr juce::uint32 pillLetterMid    = 0xff8f949a;
        constexpr juce::uint32 pillLetterDim    = 0xff5b6065;
        constexpr juce::uint32 pillLetterOn     = 0xffffffff;
        constexpr juce::uint32 pillLetterHover  = 0xffa3a8ad;

        // Reverse arrow.
        constexpr juce::uint32 arrowOff         = 0xff7f8489;
        constexpr juce::uint32 arrowOffHover    = 0xffbcc0c4;
        constexpr juce::uint32 arrowOn          = 0xff393d42;
        constexpr juce::uint32 arrowOnHover     = 0xffa5aaae;

        // Sync dots.
        constexpr juce::uint32 dotWhite         = 0xfff4f6f7;
        constexpr juce::uint32 dotLit           = 0xffff3b30;

        // Level groove and thumb.
        constexpr juce::uint32 levelFillTop     = 0xffe9edef;
        constexpr juce::uint32 levelFillBottom  = 0xffc3c9cd;
        constexpr juce::uint32 levelRim         = 0xff25292d;
        constexpr juce::uint32 levelThumb       = 0xff9a9fa4;

        // Sequence tabs.
        constexpr juce::uint32 tabDarkTop       = 0xff3d4146;
        constexpr juce::uint32 tabDarkBottom    = 0xff2a2d31;
        constexpr juce::uint32 tabDigit         = 0xff959ba0;
        constexpr juce::uint32 tabLitTop        = 0xff7893a8;
        constexpr juce::uint32 tabLitBottom     = 0xff577389;
        constexpr juce::uint32 tabLitDigit      = 0xffffffff;

        // Pan slot and thumbs.
        constexpr juce::uint32 slot             = 0xff25282c;
        constexpr juce::uint32 panThumbTop      = 0xffb9bec2;
        constexpr juce::uint32 panThumbBottom   = 0xff8f9499;
        constexpr juce::uint32 panThumbFlat     = 0xffa9aeb2;
        constexpr juce::uint32 panThumbDisabled = 0xff202225;
        constexpr juce::uint32 dash             = 0xff25282c;

        // Knob thumbs (thin bars).
        constexpr juce::uint32 barOutline       = 0xff24272b;
        constexpr juce::uint32 barLightGrey     = 0xffcdd1d4;
        constexpr juce::uint32 barBlue          = 0xff9fc7ec;
        constexpr juce::uint32 barRed           = 0xfff2a19d;
        constexpr juce::uint32 barDisabled      = 0xff5d6266;
        constexpr juce::uint32 barBlack         = 0xffeceef0;
    }

    inline juce::Colour colour (juce::uint32 argb) { return juce::Colour (argb); }

    // The two typefaces of the artwork, read from TrueType files so the pictures
    // do not depend on what the font lookup of the machine finds.
    class Fonts
    {
    public:
        // Loads Liberation Sans (falls back to DejaVu Sans); false when neither exists.
        bool load();

        juce::Font regular (float height) const;
        juce::Font bold (float height) const;
        juce::String describe() const { return description; }

    private:
        static juce::Typeface::Ptr loadTypeface (const juce::StringArray& candidates,
                                                 juce::MemoryBlock& storage, juce::String& usedPath);

        juce::MemoryBlock regularData, boldData;
        juce::Typeface::Ptr regularFace, boldFace;
        juce::String description;
    };

    // A blank picture: transparent ARGB, or opaque RGB for the editor face.
    juce::Image makeImage (int width, int height, bool opaque = false);

    // The outline of a line of text whose left end of the baseline sits at (x, baselineY).
    juce::Path textPath (const juce::String& text, const juce::Font& font, float x, float baselineY);

    // The outline of a line of text centred horizontally on centreX and vertically
    // on centreY by the ink of the glyphs (not the font's ascent and descent).
    juce::Path centredTextPath (const juce::String& text, const juce::Font& font, float centreX, float centreY);

    juce::Path roundedRect (juce::Rectangle<float> r, float corner);

    void fillVertical (juce::Graphics& g, const juce::Path& p, juce::Colour top, juce::Colour bottom);

    // A soft blurred copy of the shape, drawn behind what follows (shadows, glows).
    void softShadow (juce::Graphics& g, const juce::Path& p, juce::Colour c, int radius, juce::Point<int> offset = {});

    // A shadow cast inside the shape by its own upper rim (a recessed look).
    void innerShadow (juce::Graphics& g, const juce::Path& p, juce::Colour c, int radius, juce::Point<int> offset);

    // Engraved text: a light copy one pixel lower, then the dark text.
    void engrave (juce::Graphics& g, const juce::Path& text, juce::Colour ink, juce::Colour light);

    // Writes the picture as PNG (RGBA, or RGB for an opaque picture); false on failure.
    bool writePng (const juce::Image& image, const juce::File& file);
}

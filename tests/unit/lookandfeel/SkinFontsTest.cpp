/*
 * Checks which font family stands in when Verdana or Arial is not installed, and that bold text is
 * drawn heavier and in the vertical middle. Family choice is tested with made-up lists of
 * installed names and then against the fonts on the machine. For drawing, measureInk() renders a
 * word and reduces it to a pixel count and its first and last inked rows, which the last test
 * checks for bold and plain.
 */
#include "LookAndFeelTestSupport.h"

#include "lookandfeel/SkinFonts.h"

#include <gtest/gtest.h>

using namespace LookAndFeelTests;

namespace
{
    struct Ink
    {
        int pixels = 0;
        // Rows count from 0 and both ends are inclusive; -1 means nothing was inked.
        int top = -1;
        int bottom = -1;
    };

    Ink measureInk (const juce::Font& font, const juce::String& text, int width, int height)
    {
        const auto image = render (width, height, [&] (juce::Graphics& g)
        {
            g.setColour (juce::Colours::black);
            g.setFont (font);
            g.drawText (text, juce::Rectangle<int> (0, 0, width, height), juce::Justification::centred, false);
        });

        Ink ink;

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                // Pixels at half coverage or less are taken as soft edges and left out.
                if (image.getPixelAt (x, y).getAlpha() > 127)
                {
                    ++ink.pixels;
                    // Rows run downwards, so the last write is the lowest inked row, while top is
                    // set just once.
                    ink.bottom = y;

                    if (ink.top < 0)
                        ink.top = y;
                }
            }
        }

        return ink;
    }
}

TEST (SkinFonts, TheRealFamilyWinsThenTheFirstInstalledSubstitute)
{
    using Brevant::SkinFonts;
    EXPECT_EQ (SkinFonts::resolveFamily ("Verdana", { "DejaVu Sans" }, { "DejaVu Sans", "Verdana" }), juce::String ("Verdana"));
    // The order of the substitutes decides, and Arimo is the first of them that is installed. With
    // nothing installed, the default sans-serif name comes back.
    EXPECT_EQ (SkinFonts::resolveFamily ("Arial", { "Liberation Sans", "Arimo" }, { "Arimo", "DejaVu Sans" }), juce::String ("Arimo"));
    EXPECT_EQ (SkinFonts::resolveFamily ("Arial", { "Liberation Sans" }, {}), juce::Font::getDefaultSansSerifFontName());
}

TEST (SkinFonts, BothFamiliesResolveToInstalledTypefaces)
{
    const auto installed = juce::Font::findAllTypefaceNames();

    for (const auto& family : { Brevant::SkinFonts::getVerdanaFamily(), Brevant::SkinFonts::getArialFamily() })
    {
        SCOPED_TRACE (family);
        EXPECT_TRUE (installed.contains (family));
    }

    // Checked just where the real font is installed; elsewhere a substitute is the right answer.
    if (installed.contains ("Verdana"))
    {
        EXPECT_EQ (Brevant::SkinFonts::getVerdanaFamily(), juce::String ("Verdana"));
    }

    if (installed.contains ("Arial"))
    {
        EXPECT_EQ (Brevant::SkinFonts::getArialFamily(), juce::String ("Arial"));
    }
}

TEST (SkinFonts, BoldIsRealBoldAndTextSitsCentred)
{
    // A family the framework cannot find draws in the default typeface's regular
    // weight, about a fifth of the height too low; both would show here.
    for (const auto verdana : { true, false })
    {
        SCOPED_TRACE (verdana ? "Verdana" : "Arial");
        const auto make = [verdana] (int style)
        {
            return verdana ? Brevant::SkinFonts::verdana (20.0f, style) : Brevant::SkinFonts::arial (20.0f, style);
        };

        const auto bold = make (juce::Font::bold);
        const auto plain = make (juce::Font::plain);

        EXPECT_TRUE (bold.isBold());
        EXPECT_FALSE (plain.isBold());
        ASSERT_NE (bold.getTypefacePtr(), nullptr);
        // A fallback typeface would carry another name than the one asked for.
        EXPECT_EQ (bold.getTypefacePtr()->getName(), bold.getTypefaceName());
        EXPECT_TRUE (bold.getTypefacePtr()->getStyle().containsIgnoreCase ("Bold")) << bold.getTypefacePtr()->getStyle();
        EXPECT_FALSE (plain.getTypefacePtr()->getStyle().containsIgnoreCase ("Bold"));
        EXPECT_LT (bold.getAscent(), bold.getHeight());

        const auto boldInk = measureInk (bold, "DEFAULT", 300, 60);
        const auto plainInk = measureInk (plain, "DEFAULT", 300, 60);
        // Bold must cover over a quarter more pixels: 400 plain pixels call for more than 500 bold
        // ones.
        EXPECT_GT (boldInk.pixels, plainInk.pixels * 5 / 4);

        // Capitals centred in the box: the gaps above and below are alike.
        EXPECT_NEAR (boldInk.top, 60 - 1 - boldInk.bottom, 3);
        EXPECT_NEAR (plainInk.top, 60 - 1 - plainInk.bottom, 3);
    }
}

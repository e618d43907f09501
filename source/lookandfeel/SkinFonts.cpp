/*
 * Picks an installed font family for each of the skin's two typefaces and builds fonts from it.
 * The font getters go through the family getters, which call resolveFamily once and keep the
 * answer in a static.
 */
#include "SkinFonts.h"

namespace Brevant
{
    namespace
    {
        const juce::StringArray& installedFamilies()
        {
            // The system's fonts are listed on first use only, as the search can be slow. A font
            // installed later goes unseen until the module is loaded again.
            static const juce::StringArray families = juce::Font::findAllTypefaceNames();
            return families;
        }
    }

    juce::String SkinFonts::resolveFamily (const juce::String& wanted,
                                           const juce::StringArray& substitutes,
                                           const juce::StringArray& installed)
    {
        // The comparison is case-sensitive, so "verdana" in the list would not match "Verdana".
        if (installed.contains (wanted))
            return wanted;

        // The order of the substitutes is the order of preference: if both are installed, the
        // first wins.
        for (const auto& substitute : substitutes)
            if (installed.contains (substitute))
                return substitute;

        // JUCE's placeholder name for the default sans-serif, which it maps to a real family when
        // the font is used.
        return juce::Font::getDefaultSansSerifFontName();
    }

    juce::String SkinFonts::getVerdanaFamily()
    {
        // DejaVu Sans descends from the same humanist design and has Verdana's
        // wide proportions and large x-height.
        static const juce::String family = resolveFamily (verdanaFamily,
                                                          { "DejaVu Sans", "Bitstream Vera Sans" },
                                                          installedFamilies());
        return family;
    }

    juce::String SkinFonts::getArialFamily()
    {
        // Liberation Sans and Arimo are metric-compatible with Arial.
        static const juce::String family = resolveFamily (arialFamily,
                                                          { "Liberation Sans", "Arimo" },
                                                          installedFamilies());
        return family;
    }

    juce::Font SkinFonts::verdana (float height, int styleFlags)
    {
        return juce::Font (getVerdanaFamily(), height, styleFlags);
    }

    juce::Font SkinFonts::arial (float height, int styleFlags)
    {
        return juce::Font (getArialFamily(), height, styleFlags);
    }
}

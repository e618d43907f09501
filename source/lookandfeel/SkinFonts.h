#pragma once

#include <juce_graphics/juce_graphics.h>

namespace Brevant
{
    // The two typefaces the skin's texts are set in. A machine that has the real
    // families uses them. Elsewhere a close free substitute stands in, because the
    // framework on Linux matches family names literally: a missing family would
    // fall back to the default sans in its regular weight (losing bold) with
    // wrong metrics, so texts would sit too low. Each family is resolved once.
    class SkinFonts
    {
    public:
        static constexpr const char* verdanaFamily = "Verdana";
        static constexpr const char* arialFamily = "Arial";

        // styleFlags as juce::Font::FontStyleFlags (plain or bold).
        static juce::Font verdana (float height, int styleFlags);
        static juce::Font arial (float height, int styleFlags);

        // The family actually used for the given one.
        static juce::String getVerdanaFamily();
        static juce::String getArialFamily();

        // The first installed family of wanted and then the substitutes, in that
        // order; the default sans-serif family when none is installed.
        static juce::String resolveFamily (const juce::String& wanted,
                                           const juce::StringArray& substitutes,
                                           const juce::StringArray& installedFamilies);
    };
}

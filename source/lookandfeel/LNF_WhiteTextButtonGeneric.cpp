/*
 * Leaves the text step empty; with the base class's empty background, the button paints nothing at
 * all.
 */
#include "LNF_WhiteTextButtonGeneric.h"

namespace Brevant
{
    LNF_WhiteTextButtonGeneric::LNF_WhiteTextButtonGeneric() = default;
    LNF_WhiteTextButtonGeneric::~LNF_WhiteTextButtonGeneric() = default;

    void LNF_WhiteTextButtonGeneric::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
    {
    }
}

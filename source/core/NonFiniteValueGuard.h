#pragma once

#include "EngineDefinitions.h"

// A host may send a parameter a normalised value that is not a number.
// AudioParameterFloat passes it on, so the parameter would hold it, report it
// to the host and write it into the saved state. Our build of JUCE's VST3
// wrapper drops such a value from the host (cmake/juce-patches); the guard
// covers every other way one may arrive. It makes a continuous parameter map
// such a value to the value it holds, so that it keeps its previous value (its
// default, if nothing was set yet). Every number maps exactly as before, and
// the parameter keeps its class, ID, range and default.
//
// It works through the parameter's own range, which every conversion goes
// through (the wrapper's, the value tree state's and the controls'
// attachments), so the audio thread does no more than one test per value the
// host sends, and nothing that reads the raw values changes.
class NonFiniteValueGuard
{
public:
    static void protect (juce::AudioParameterFloat& parameter);

    // Protects every AudioParameterFloat in the list.
    static void protectAll (const Molv::ParameterList& parameters);
};

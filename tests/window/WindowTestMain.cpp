#include "XDisplayProbe.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// The window tests' own entry point: the X error handler goes in before JUCE
// or the plug-in open their first window, and JUCE's message manager (the
// host's message thread is this one) lives for the whole run.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    MolvWindowTests::XDisplayProbe::installErrorHandler();
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

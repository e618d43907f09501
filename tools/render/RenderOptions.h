#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Brevant::Host
{
    // The render tool's command line, checked as far as it can be without the
    // plug-in (parameter IDs and texts are checked against the loaded plug-in).
    struct RenderOptions
    {
        struct ParameterSetting
        {
            juce::String id;
            juce::String value;     // the text, or the normalised value when normalised is set
            bool normalised = false;
        };

        juce::File plugin;
        juce::File input;           // none: a generated test signal
        juce::File output;
        double seconds = 4.0;
        bool secondsGiven = false;
        double sampleRate = 48000.0;
        bool sampleRateGiven = false;
        int blockSize = 512;
        double tempo = 120.0;
        double startPpq = 0.0;
        int bitsPerSample = 32;     // 32: float, 24: integer
        std::vector<ParameterSetting> settings;   // applied in the order given
        bool helpRequested = false;

        // Fills options from the arguments (without the program name). Returns
        // false with a one-line error on a bad command line.
        static bool parse (const juce::StringArray& arguments, RenderOptions& options, juce::String& error);

        static juce::String usage();

        // A plain decimal number (no trailing text, finite).
        static bool parseNumber (const juce::String& text, double& result);
    };
}

/*
 * Turns the command line into a RenderOptions, working from left to right and stopping at the
 * first bad argument with a one-line error. parse splits an option into name and value, checks
 * numbers through parseNumber and hands parameter settings to parseSetting. Required options are
 * checked after the loop, so the order of options is free. Fields filled before an error keep
 * their new values, so the result is meant to be used only when parse returns true.
 */
#include "RenderOptions.h"

#include <cmath>
#include <cstdlib>

namespace Brevant::Host
{
    // Accepts a text only if strtod consumes all of it and the result is finite. result may be
    // overwritten even when the answer is false.
    bool RenderOptions::parseNumber (const juce::String& text, double& result)
    {
        const auto trimmed = text.trim();

        // Limiting the characters shuts out forms that strtod itself would take, such as "inf",
        // "nan" and hexadecimal "0x10".
        if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789.+-eE"))
            return false;

        // strtod reads the C locale's decimal point, which JUCE never changes.
        const auto* start = trimmed.toRawUTF8();
        char* end = nullptr;
        result = std::strtod (start, &end);
        // "e5" passes the character test but converts nothing, so end equals start. "1-2" stops at
        // the minus sign, and "1e999" overflows to infinity. All three are refused.
        return end != start && *end == '\0' && std::isfinite (result);
    }

    namespace
    {
        // Splits at the first equals sign, so the value may itself contain one. The value stays
        // text in both forms, because making sense of a shown text takes the loaded parameter.
        bool parseSetting (const juce::String& text, bool normalised, RenderOptions::ParameterSetting& setting,
                           juce::String& error)
        {
            const auto option = normalised ? juce::String ("--set-normalised") : juce::String ("--set");
            const auto equals = text.indexOfChar ('=');

            // indexOfChar gives -1 without an equals sign and 0 when the ID is empty, and both are
            // refused. An empty value passes here for --set.
            if (equals <= 0)
            {
                error = option + " takes ID=" + (normalised ? "VALUE" : "TEXT") + ", not \"" + text + "\"";
                return false;
            }

            setting.id = text.substring (0, equals).trim();
            setting.value = text.substring (equals + 1).trim();
            setting.normalised = normalised;

            if (normalised)
            {
                double value = 0.0;

                // The number is parsed only to check it. "1.5" is refused here, before any plug-in
                // is loaded.
                if (! RenderOptions::parseNumber (setting.value, value) || value < 0.0 || value > 1.0)
                {
                    error = option + " " + setting.id + " needs a value from 0 to 1, not \"" + setting.value + "\"";
                    return false;
                }
            }

            return true;
        }
    }

    // The defaults and limits in this text repeat the initialisers of RenderOptions and the range
    // checks in parse, so a change to either has to be made here too.
    juce::String RenderOptions::usage()
    {
        return "Usage: molv_render --plugin BUNDLE.vst3 --output OUT.wav [--input IN.wav] [--seconds S]"
               " [--sample-rate HZ] [--block-size N] [--tempo BPM] [--start-ppq PPQ] [--bits 24|32]"
               " [--set ID=TEXT]... [--set-normalised ID=VALUE]...\n"
               "\n"
               "Renders audio through a VST3 plug-in with the transport playing and writes a stereo WAV file.\n"
               "\n"
               "  --plugin BUNDLE.vst3      the plug-in bundle to load\n"
               "  --output OUT.wav          the file to write (replaced if it exists)\n"
               "  --input IN.wav            audio to process; without it a mix of sines is generated\n"
               "  --seconds S               length to render (default 4, or the input's length)\n"
               "  --sample-rate HZ          default 48000, or the input's rate (which it must then match)\n"
               "  --block-size N            samples per processed block, 1 to 16384 (default 512)\n"
               "  --tempo BPM               host tempo, above 0 up to 999 (default 120)\n"
               "  --start-ppq PPQ           host position of the first sample, in quarter notes (default 0)\n"
               "  --bits 24|32              24-bit integer or 32-bit float samples (default 32)\n"
               "  --set ID=TEXT             sets a parameter by ID to a value as the parameter shows it,\n"
               "                            e.g. --set AMP_ROWS01=Off --set RATES0=0.5 --set LENGTHS0=16\n"
               "  --set-normalised ID=V     sets a parameter by ID to a normalised value from 0 to 1\n"
               "  --help                    shows this text\n";
    }

    // A repeated option overwrites the earlier one, except --set and --set-normalised, which add
    // up in the order given.
    bool RenderOptions::parse (const juce::StringArray& arguments, RenderOptions& options, juce::String& error)
    {
        // These follow the text of the value rather than the File, because an empty value resolves
        // to the working directory and so does not give an empty File.
        bool outputGiven = false, pluginGiven = false;

        for (int i = 0; i < arguments.size(); ++i)
        {
            auto name = arguments[i];
            juce::String value;
            bool hasInlineValue = false;

            // Returns true at once, without the check for required options, so callers must look
            // at helpRequested before they use the rest. An error in an earlier argument is still
            // reported first.
            if (name == "--help" || name == "-h")
            {
                options.helpRequested = true;
                return true;
            }

            if (! name.startsWith ("--"))
            {
                error = "unexpected argument \"" + name + "\" (see --help)";
                return false;
            }

            // Only the first equals sign separates name and value: "--tempo=90" gives "90", and
            // "--set=LENGTHS0=16" gives "LENGTHS0=16", which parseSetting splits again.
            if (name.containsChar ('='))
            {
                value = name.fromFirstOccurrenceOf ("=", false, false);
                name = name.upToFirstOccurrenceOf ("=", false, false);
                hasInlineValue = true;
            }

            // This list has to agree with the branches below. Their final else takes whatever
            // remains as a parameter setting, so a name added here without its own branch would
            // end up there.
            static const juce::StringArray known { "--plugin", "--output", "--input", "--seconds", "--sample-rate",
                                                   "--block-size", "--tempo", "--start-ppq", "--bits", "--set",
                                                   "--set-normalised" };

            if (! known.contains (name))
            {
                error = "unknown option " + name + " (see --help)";
                return false;
            }

            if (! hasInlineValue)
            {
                if (i + 1 >= arguments.size())
                {
                    error = name + " needs a value";
                    return false;
                }

                // The next argument is taken whatever it looks like, so "--start-ppq -4" works
                // although the value starts with a dash. Advancing i keeps it from being read as
                // an option.
                value = arguments[++i];
            }

            double number = 0.0;
            // On success the parsed value is left in number for the branch that called.
            // lowIncluded decides whether the lower limit itself counts: a tempo of 0 is refused,
            // a block size of 1 is accepted. The upper limit is always included.
            const auto needNumber = [&] (double low, double high, bool lowIncluded, const juce::String& range)
            {
                if (parseNumber (value, number) && (lowIncluded ? number >= low : number > low) && number <= high)
                    return true;

                error = name + " needs " + range + ", not \"" + value + "\"";
                return false;
            };

            if (name == "--plugin")
            {
                // A relative path is resolved against the working directory, while an absolute one
                // replaces it.
                options.plugin = juce::File::getCurrentWorkingDirectory().getChildFile (value);
                pluginGiven = value.isNotEmpty();
            }
            else if (name == "--output")
            {
                options.output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
                outputGiven = value.isNotEmpty();
            }
            else if (name == "--input")
            {
                options.input = juce::File::getCurrentWorkingDirectory().getChildFile (value);
            }
            else if (name == "--seconds")
            {
                if (! needNumber (0.0, 3600.0, false, "a length above 0 and up to 3600 seconds"))
                    return false;

                options.seconds = number;
                options.secondsGiven = true;
            }
            else if (name == "--sample-rate")
            {
                if (! needNumber (8000.0, 384000.0, true, "a rate from 8000 to 384000 Hz"))
                    return false;

                options.sampleRate = number;
                options.sampleRateGiven = true;
            }
            else if (name == "--block-size")
            {
                if (! needNumber (1.0, 16384.0, true, "a whole number from 1 to 16384"))
                    return false;

                // The cast below would silently drop a fraction. "512.0" passes as a whole number,
                // "100.5" does not.
                if (number != std::floor (number))
                {
                    error = name + " needs a whole number from 1 to 16384, not \"" + value + "\"";
                    return false;
                }

                options.blockSize = (int) number;
            }
            else if (name == "--tempo")
            {
                if (! needNumber (0.0, 999.0, false, "a tempo above 0 and up to 999 bpm"))
                    return false;

                options.tempo = number;
            }
            else if (name == "--start-ppq")
            {
                // Negative positions are allowed, so a render can start before quarter note 0.
                if (! needNumber (-1.0e6, 1.0e6, true, "a position in quarter notes"))
                    return false;

                options.startPpq = number;
            }
            else if (name == "--bits")
            {
                // Compared as text, so "32.0" is refused as well.
                if (value != "24" && value != "32")
                {
                    error = "--bits needs 24 or 32, not \"" + value + "\"";
                    return false;
                }

                options.bitsPerSample = value.getIntValue();
            }
            else
            {
                // Reached by --set and --set-normalised alone, as other names were handled above
                // or rejected as unknown.
                ParameterSetting setting;

                if (! parseSetting (value, name == "--set-normalised", setting, error))
                    return false;

                options.settings.push_back (setting);
            }
        }

        if (! pluginGiven)
        {
            error = "--plugin BUNDLE.vst3 is required (see --help)";
            return false;
        }

        if (! outputGiven)
        {
            error = "--output OUT.wav is required (see --help)";
            return false;
        }

        return true;
    }
}

// molv_render: renders audio through a VST3 bundle with a playing host
// transport and writes the result as a WAV file.

#include "HostedPlugin.h"
#include "RenderOptions.h"
#include "TransportPlayHead.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>

namespace
{
    using Brevant::Host::HostedPlugin;
    using Brevant::Host::RenderOptions;

    // Returning the exit code lets a caller report and leave in one statement. Failures in render
    // use the default 1, and main passes 2 for a bad command line.
    int fail (const juce::String& message, int exitCode = 1)
    {
        std::cerr << "molv_render: " << message << std::endl;
        return exitCode;
    }

    // A parameter takes a text when the value it makes of it shows as that text,
    // or, for numbers, as the nearest value it can hold (0.333 on a grid of 0.01
    // shows "0.33"). Anything else, such as "Maybe" for an on/off switch or 5 for
    // a value from 0 to 1, would otherwise be silently turned into some value.
    bool takesText (juce::AudioProcessorParameter& parameter, const juce::String& text, float& normalised)
    {
        // The text goes to a normalised value and back to text, and the two texts are compared.
        // normalised is written even when the answer is false, so callers use it only on true.
        normalised = parameter.getValueForText (text);
        const auto shown = parameter.getText (normalised, 1024).trim();

        if (shown.equalsIgnoreCase (text))
            return true;

        double given = 0.0, held = 0.0;

        // Both texts must be plain numbers to be compared by distance. A shown value with a unit
        // after the number fails parseNumber and can only match as text.
        if (! RenderOptions::parseNumber (text, given) || ! RenderOptions::parseNumber (shown, held))
            return false;

        // The tolerance is half of the last decimal shown. Given 0.333 and shown "0.33", decimals
        // is 2 and the limit 0.005, so a difference of 0.003 passes. Given 5 and shown "1.0", the
        // limit is 0.05 and a difference of 4 fails. The 1.0e-9 absorbs rounding when the
        // difference sits right on the limit.
        const auto decimals = shown.containsChar ('.') ? shown.fromFirstOccurrenceOf (".", false, false).length() : 0;
        return std::abs (given - held) <= 0.5 * std::pow (10.0, -decimals) + 1.0e-9;
    }

    // The signal rendered without an input file: a chord of three sines per side,
    // A and E in different octaves on the left and the right.
    void fillTestSignal (juce::AudioBuffer<float>& buffer, juce::int64 firstSample, double sampleRate)
    {
        static constexpr double frequencies[2][3] = { { 110.0, 220.0, 329.63 }, { 110.0, 164.81, 440.0 } };
        static constexpr double levels[3] = { 0.25, 0.15, 0.1 };   // at most -6 dBFS together

        for (int channel = 0; channel < 2; ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                // Time comes from the absolute sample index, not from the start of the block, so
                // the phase runs on across block borders and the signal does not depend on the
                // block size.
                const auto t = (double) (firstSample + i) / sampleRate;
                double value = 0.0;

                for (int k = 0; k < 3; ++k)
                    value += levels[k] * std::sin (juce::MathConstants<double>::twoPi * frequencies[channel][k] * t);

                samples[i] = (float) value;
            }
        }
    }

    // The input settles rate and length first, because the plug-in is created and prepared with
    // that rate. The old output file is removed only after the plug-in has loaded, taken each
    // setting and accepted stereo, so a failure before that leaves it in place.
    int render (const RenderOptions& options)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();

        std::unique_ptr<juce::AudioFormatReader> reader;
        auto sampleRate = options.sampleRate;
        // Rounds to the nearest sample, so a product just below a whole number does not lose one.
        // The defaults give 4.0 * 48000 = 192000.
        auto totalSamples = (juce::int64) std::llround (options.seconds * sampleRate);

        if (options.input != juce::File())
        {
            if (! options.input.existsAsFile())
                return fail ("no input file " + options.input.getFullPathName());

            reader.reset (formats.createReaderFor (options.input));

            if (reader == nullptr || reader->numChannels < 1 || reader->sampleRate <= 0.0)
                return fail ("cannot read " + options.input.getFullPathName() + " as audio");

            if (options.sampleRateGiven && reader->sampleRate != options.sampleRate)
                return fail ("--sample-rate " + juce::String (options.sampleRate) + " differs from the input's "
                             + juce::String (reader->sampleRate) + " Hz (the tool does not resample)");

            sampleRate = reader->sampleRate;
            // A given length may exceed the file: 12 s of a 10 s input at 44100 Hz renders 529200
            // samples, the last 88200 from silence, which lets a tail ring out. A shorter length
            // cuts the input.
            totalSamples = options.secondsGiven ? (juce::int64) std::llround (options.seconds * sampleRate)
                                                : reader->lengthInSamples;
        }

        // Catches an empty input file and a length that rounds to no samples, such as 0.00001 s at
        // 48000 Hz, which is 0.48 of a sample.
        if (totalSamples < 1)
            return fail ("nothing to render");

        juce::String error;
        auto plugin = HostedPlugin::load (options.plugin, sampleRate, options.blockSize, error);

        if (plugin == nullptr)
            return fail (error);

        // Settings are applied in command-line order, so the last one wins when an ID is repeated.
        for (const auto& setting : options.settings)
        {
            auto* parameter = plugin->findParameter (setting.id);

            if (parameter == nullptr)
                return fail ("the plug-in has no parameter with the ID " + setting.id);

            float normalised = 0.0f;

            // parseSetting has already checked that this text is a number from 0 to 1, so it is
            // converted without another test.
            if (setting.normalised)
                normalised = (float) setting.value.getDoubleValue();
            else if (! takesText (*parameter, setting.value, normalised))
                return fail (setting.id + " does not take \"" + setting.value + "\" (it shows values such as \""
                             + parameter->getText (parameter->getDefaultValue(), 1024) + "\")");

            HostedPlugin::setNormalisedValue (*parameter, normalised);
        }

        // The controller hands the values to the stopped processor from the host's
        // message loop, so the processor is prepared with them in place.
        HostedPlugin::pumpMessages (100);

        auto& instance = plugin->getInstance();
        // Tells the plug-in that blocks come as fast as they can be processed, not at playback
        // speed. It is set before preparing so that prepareToPlay can already take it into
        // account.
        instance.setNonRealtime (true);

        if (! plugin->prepareStereo (sampleRate, options.blockSize))
            return fail ("the plug-in refuses stereo in and stereo out");

        Brevant::Host::TransportPlayHead playHead (sampleRate, options.tempo, options.startPpq, true);
        instance.setPlayHead (&playHead);

        // A JUCE file output stream opens an existing file at its end, so without the deletion the
        // new WAV data would follow the old contents.
        options.output.deleteFile();
        auto stream = options.output.createOutputStream();

        if (stream == nullptr)
            return fail ("cannot write " + options.output.getFullPathName());

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), sampleRate, 2,
                                                                              options.bitsPerSample, {}, 0));

        // When no writer is made, the stream still belongs to the unique_ptr here and is closed by
        // it. That is why it is released only after this check.
        if (writer == nullptr)
            return fail ("cannot write a WAV file at " + juce::String (sampleRate) + " Hz");

        stream.release(); // the writer owns it now

        juce::AudioBuffer<float> buffer (2, options.blockSize);
        juce::MidiBuffer midi;
        float peak = 0.0f;

        for (juce::int64 done = 0; done < totalSamples;)
        {
            // The last block holds what is left: 1000 samples in blocks of 512 run as 512 and 488.
            // The minimum is taken in 64 bits, and the result fits an int because it never exceeds
            // blockSize.
            const auto length = (int) juce::jmin ((juce::int64) options.blockSize, totalSamples - done);
            // The final true keeps the memory already allocated when the last block is shorter.
            // Contents are not preserved, as both sources below refill the buffer.
            buffer.setSize (2, length, false, false, true);

            if (reader != nullptr)
            {
                buffer.clear();
                // A mono file feeds both sides; beyond its end comes silence.
                const auto useRightChannel = reader->numChannels > 1;
                // Only the first two channels of the input are used. done doubles as the read
                // position, since output and input start together.
                reader->read (&buffer, 0, length, done, true, useRightChannel);

                if (! useRightChannel)
                    buffer.copyFrom (1, 0, buffer, 0, 0, length);
            }
            else
            {
                fillTestSignal (buffer, done, sampleRate);
            }

            instance.processBlock (buffer, midi);
            // processBlock may leave MIDI output in this buffer, which would otherwise go back in
            // as input with the next block.
            midi.clear();
            // Moved on only after processing, so the plug-in sees the position of the block's
            // first sample.
            playHead.advance (length);

            // Measured on the float samples before they are written, so the peak may exceed 1.0
            // and be reported above 0 dBFS.
            for (int channel = 0; channel < 2; ++channel)
                peak = juce::jmax (peak, buffer.getMagnitude (channel, 0, length));

            if (! writer->writeFromAudioSampleBuffer (buffer, 0, length))
                return fail ("writing " + options.output.getFullPathName() + " failed");

            done += length;
        }

        // Destroying the writer completes the WAV header and closes the stream, so the file is
        // finished before success is reported.
        writer.reset();
        // The instance holds a plain pointer to playHead, which was declared after plugin and so
        // is destroyed before it.
        instance.setPlayHead (nullptr);

        // A silent result has a gain of 0, which gainToDecibels reports as its floor of -100 dB.
        std::cout << "Rendered " << totalSamples << " samples (" << juce::String ((double) totalSamples / sampleRate, 2)
                  << " s) at " << sampleRate << " Hz through " << plugin->getDescription().name << " to "
                  << options.output.getFullPathName() << ", peak "
                  << juce::String (juce::Decibels::gainToDecibels (peak), 1) << " dBFS" << std::endl;
        return 0;
    }
}

// Exit codes are 0 for a finished render or the help text, 1 for a failed render and 2 for a bad
// command line.
int main (int argc, char** argv)
{
    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    RenderOptions options;
    juce::String error;

    if (! RenderOptions::parse (arguments, options, error))
        return fail (error, 2);

    if (options.helpRequested)
    {
        std::cout << RenderOptions::usage();
        return 0;
    }

    // Sets up JUCE's message manager with this thread as the message thread, which pumpMessages
    // needs. It has to outlive the plug-in, and does, since render destroys the plug-in before it
    // returns.
    juce::ScopedJuceInitialiser_GUI juce;
    return render (options);
}

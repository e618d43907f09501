// The render tool run as a user runs it, on the built bundle.

#include "HostTestSupport.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // What one run of the tool left behind. The exit code stays -1 if the tool did not start or
    // did not finish in time, so a test expecting 0 fails in either case.
    struct ToolRun
    {
        int exitCode = -1;
        juce::String output;   // stdout and stderr together
    };

    // Starts the tool, collects its output, then waits for its exit code. A failed start returns
    // the initial values: -1 and no text.
    ToolRun runTool (const juce::StringArray& arguments)
    {
        juce::StringArray command { MOLV_RENDER_TOOL };
        command.addArray (arguments);

        ToolRun run;
        juce::ChildProcess process;

        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return run;

        // Reading comes before waiting: a tool that fills the pipe would block until someone reads
        // it, and so never finish.
        run.output = process.readAllProcessOutput();

        // The limit is in milliseconds, one minute. The exit code is taken only from a process
        // that has finished.
        if (process.waitForProcessToFinish (60000))
            run.exitCode = (int) process.getExitCode();

        return run;
    }

    // The reader takes over the stream. The true makes the format delete it when the content is
    // not a readable WAV, in which case the result is null.
    std::unique_ptr<juce::AudioFormatReader> readWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (file.createInputStream().release(), true));
    }

    class RenderToolTest : public ::testing::Test
    {
    protected:
        // Each test gets its own path, and the file there is deleted when the fixture goes.
        juce::TemporaryFile output { ".wav" };
        const juce::String bundle = MolvHostTests::builtBundle().getFullPathName();
    };

    TEST_F (RenderToolTest, RendersTheTestSignalThroughTheBundleToAWavOfTheRequestedLength)
    {
        // 1.5 seconds at 44100 Hz are 66150 samples, which is 220 blocks of 300 and a rest of 150.
        // The length checked below therefore also covers a last block that is not full.
        const auto run = runTool ({ "--plugin", bundle, "--output", output.getFile().getFullPathName(),
                                    "--seconds", "1.5", "--sample-rate", "44100", "--block-size", "300",
                                    "--tempo", "100", "--bits", "24",
                                    "--set", "AMP_ROWS02=Off", "--set", "REVERSE_MODES0=On", "--set", "LENGTHS0=8",
                                    "--set-normalised", "PAN_ROWS03=0.1" });
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto reader = readWav (output.getFile());
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->lengthInSamples, 66150);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->sampleRate, 44100.0);
        EXPECT_EQ (reader->bitsPerSample, 24u);
        EXPECT_FALSE (reader->usesFloatingPointData);

        juce::AudioBuffer<float> audio (2, (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&audio, 0, audio.getNumSamples(), 0, true, true));
        EXPECT_TRUE (MolvHostTests::allFinite (audio));
        // Silence would pass the length and finite checks, so a minimum peak shows that signal
        // came through.
        EXPECT_GT (audio.getMagnitude (0, audio.getNumSamples()), 0.05f);
    }

    TEST_F (RenderToolTest, ProcessesAnInputFileAtItsRateAndLength)
    {
        juce::TemporaryFile input { ".wav" };
        {
            juce::WavAudioFormat wav;
            // The writer owns the stream and completes the file when it is destroyed. The
            // enclosing block ends before the tool runs, so the tool opens a finished file.
            std::unique_ptr<juce::AudioFormatWriter> writer (
                wav.createWriterFor (input.getFile().createOutputStream().release(), 32000.0, 1, 16, {}, 0));
            ASSERT_NE (writer, nullptr);

            // One channel of 20000 samples at 32000 Hz, 0.625 seconds. The output must keep that
            // rate and length but have two channels.
            juce::AudioBuffer<float> tone (1, 20000);

            for (int i = 0; i < tone.getNumSamples(); ++i)
                tone.setSample (0, i, 0.5f * std::sin ((float) i * 0.05f));

            ASSERT_TRUE (writer->writeFromAudioSampleBuffer (tone, 0, tone.getNumSamples()));
        }

        // No rate, length or bit depth is given: the first two must come from the input, and the
        // format must default to 32-bit float.
        const auto run = runTool ({ "--plugin", bundle, "--input", input.getFile().getFullPathName(),
                                    "--output", output.getFile().getFullPathName() });
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const auto reader = readWav (output.getFile());
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->lengthInSamples, 20000);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ (reader->sampleRate, 32000.0);
        EXPECT_TRUE (reader->usesFloatingPointData);
        EXPECT_EQ (reader->bitsPerSample, 32u);
    }

    TEST_F (RenderToolTest, RefusesBadCommandLinesWithOneLine)
    {
        const auto out = output.getFile().getFullPathName();
        // An existing but empty directory with a plug-in's extension, a different case from the
        // path below that does not exist.
        const juce::File notABundle = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                          .getNonexistentChildFile ("NotAPlugin", ".vst3");
        ASSERT_TRUE (notABundle.createDirectory());

        // From missing and unknown options through malformed values to files that cannot be
        // opened. "RATES0" has no value, 1.5 lies outside the normalised range, 5 is above the
        // rate's maximum of 1, and "Maybe" is neither "Off" nor "On".
        const juce::StringArray cases[] = {
            {},
            { "--plugin", bundle },
            { "--plugin", bundle, "--output", out, "--bits", "16" },
            { "--plugin", bundle, "--output", out, "--frobnicate", "1" },
            { "--plugin", bundle, "--output", out, "--seconds", "0" },
            { "--plugin", bundle, "--output", out, "--block-size", "12.5" },
            { "--plugin", bundle, "--output", out, "--set", "RATES0" },
            { "--plugin", bundle, "--output", out, "--set-normalised", "RATES0=1.5" },
            { "--plugin", bundle, "--output", out, "--set", "NO_SUCH_PARAMETER=1" },
            { "--plugin", bundle, "--output", out, "--set", "AMP_ROWS01=Maybe" },
            { "--plugin", bundle, "--output", out, "--set", "RATES0=5" },
            { "--plugin", "/nonexistent/Missing.vst3", "--output", out },
            { "--plugin", notABundle.getFullPathName(), "--output", out },
            { "--plugin", bundle, "--output", out, "--input", "/nonexistent/input.wav" },
        };

        for (const auto& arguments : cases)
        {
            SCOPED_TRACE (arguments.joinIntoString (" ").toStdString());
            const auto run = runTool (arguments);

            // A tool that never started also passes this with -1, but its empty output fails the
            // prefix check that follows.
            EXPECT_NE (run.exitCode, 0);
            EXPECT_TRUE (run.output.startsWith ("molv_render: ")) << run.output;
            // Trimming removes the final line break, so one that remains means a second line.
            EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << run.output;
        }

        // The cases share one output path, so a single check after the loop shows whether the
        // refused runs left a file with content.
        EXPECT_FALSE (output.getFile().existsAsFile() && output.getFile().getSize() > 0);
        notABundle.deleteRecursively();
    }

    TEST_F (RenderToolTest, HelpPrintsTheUsage)
    {
        // Help needs neither a plug-in nor an output and must succeed, unlike the empty command
        // line above.
        const auto run = runTool ({ "--help" });
        EXPECT_EQ (run.exitCode, 0);
        EXPECT_TRUE (run.output.startsWith ("Usage: molv_render --plugin BUNDLE.vst3 --output OUT.wav")) << run.output;
    }
}

// Cost of the processor's block run per stereo sample at 48 kHz, beside two
// baselines measured in the same run: a plain gain over the same buffer, and
// the bare JUCE components the chain calls (filter, envelope, panner and three
// dry/wet mixers) with nothing of ours around them. The summary after the run
// prints ns per sample, the real-time factor on one core and both ratios.

#include "core/TemplateProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace
{
    // Shared by the engine, the play head and the baselines. It sets the real-time budget of 1e9 /
    // 48000, about 20833 ns per sample, that the summary divides by.
    constexpr double benchSampleRate = 48000.0;

    // The heavy patch without its soft clipper shows what the clipper's tanhf,
    // which no bare component stands for, costs on its own.
    enum class Patch { defaults, heavy, heavyUnclipped };

    // These strings become the middle part of the benchmark names, and printSummary looks the
    // results up by the same literals, so both places must change together.
    const char* patchName (Patch patch)
    {
        switch (patch)
        {
            case Patch::defaults:       return "default";
            case Patch::heavy:          return "heavy";
            case Patch::heavyUnclipped: return "unclipped";
        }

        return "";
    }

    // True for the unclipped patch too, so that it differs from the heavy one only in SOFTCLIP.
    bool isHeavy (Patch patch)    { return patch != Patch::defaults; }

    // A play head that plays at 120 beats per minute and moves on by each block.
    struct RunningPlayHead final : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (120.0);
            info.setPpqPosition (ppq);
            info.setIsPlaying (true);
            return info;
        }

        // 120 beats per minute are 2 quarter notes per second, so a block of 512 samples adds 512
        // * 2 / 48000, about 0.0213.
        void advance (int numSamples)   { ppq += numSamples * 2.0 / benchSampleRate; }

        double ppq = 0.0;
    };

    // The fixed seed gives the engine and both baselines identical samples for a given block size.
    juce::AudioBuffer<float> makeNoise (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        std::mt19937 random (1234);
        std::uniform_real_distribution<float> dist (-0.5f, 0.5f);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (c, i, dist (random));

        return buffer;
    }

    // Takes the value in the parameter's own range and normalises it, as setValueNotifyingHost
    // expects 0 to 1. The ID must exist, because getParameter returns null for an unknown one.
    void setParameter (TemplateProcessor& processor, const juce::String& id, float plainValue)
    {
        auto* parameter = processor.valueTreeState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // The cutoff value of the moving filter for a block: a slow sweep over the range.
    float sweptCutoff (int64_t block)   { return 0.3f + 0.6f * (float) ((block % 200) / 200.0); }

    // The benches process in place, so each pass starts from fresh input; otherwise the plain gain
    // of 0.5 would halve the signal again and again towards zero. The copy is inside the timed
    // loop of all three benches.
    void copyInput (juce::AudioBuffer<float>& buffer, const juce::AudioBuffer<float>& source)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, source, c, 0, buffer.getNumSamples());
    }

    void setRate (benchmark::State& state, int blockSize)
    {
        state.SetItemsProcessed (state.iterations() * blockSize);
        // The rate divides samples by time and the inversion turns that into seconds per sample,
        // despite the counter's name. For example, 512000 samples in 0.01024 s give 2e-8, which
        // ReportRuns scales to 20 ns.
        state.counters["ns_per_sample"] = benchmark::Counter ((double) state.iterations() * blockSize,
                                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }

    // Only the body of the loop over state is timed; building the processor, setting parameters
    // and making noise stay outside. The default patch leaves the processor's parameters as
    // constructed.
    void engineBench (benchmark::State& state, Patch patch)
    {
        const auto blockSize = (int) state.range (0);
        TemplateProcessor processor;
        RunningPlayHead playHead;
        processor.setPlayHead (&playHead);

        if (isHeavy (patch))
        {
            setParameter (processor, "SOFTCLIP", patch == Patch::heavy ? 1.0f : 0.0f);
            setParameter (processor, "PREAMP", 0.3f);
            setParameter (processor, "REVERSE_MODES0", 1.0f);
            setParameter (processor, "SYNCS0", 0.0f);
            setParameter (processor, "RATES0", 1.0f);
            setParameter (processor, "SUSTAINS0", 0.5f);
        }

        processor.prepareToPlay (benchSampleRate, blockSize);

        const auto source = makeNoise (blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        // Looked up once, so the loop pays no search by ID. Storing through this pointer changes
        // the raw value without notifying the host or parameter listeners.
        auto* cutoff = processor.valueTreeState.getRawParameterValue ("FILTER_CUTOFFS0");
        int64_t block = 0;

        for (auto _ : state)
        {
            // The sweep starts at 0.3, reaches 0.6 at block 100 and falls back to 0.3 at block
            // 200. The bare filter follows the same sweep.
            if (isHeavy (patch))
                cutoff->store (sweptCutoff (block));

            copyInput (buffer, source);
            processor.processBlock (buffer, midi);
            // Moved on after the block, so the first block starts at position 0 and each later one
            // where the previous ended.
            playHead.advance (blockSize);
            benchmark::DoNotOptimize (buffer.getWritePointer (0));
            ++block;
        }

        setRate (state, blockSize);
    }

    // The patch is ignored, but taking it lets the gain be registered under each patch name, which
    // gives every summary row its own baseline from the same run.
    void plainGainBench (benchmark::State& state, Patch)
    {
        const auto blockSize = (int) state.range (0);
        const auto source = makeNoise (blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (auto _ : state)
        {
            juce::ScopedNoDenormals noDenormals;
            copyInput (buffer, source);
            buffer.applyGain (0.5f);
            benchmark::DoNotOptimize (buffer.getWritePointer (0));
        }

        setRate (state, blockSize);
    }

    // The JUCE components the chain calls, in the chain's order and with the
    // chain's per-block settings, with nothing else around them.
    void bareComponentsBench (benchmark::State& state, Patch patch)
    {
        const auto blockSize = (int) state.range (0);
        const juce::dsp::ProcessSpec spec { benchSampleRate, (juce::uint32) blockSize, 2 };

        juce::dsp::DryWetMixer<float> bypassMixer, masterMixer, voiceMixer;

        for (auto* mixer : { &bypassMixer, &masterMixer, &voiceMixer })
        {
            mixer->prepare (spec);
            mixer->setMixingRule (juce::dsp::DryWetMixingRule::linear);
            mixer->setWetMixProportion (1.0f);
        }

        juce::dsp::StateVariableTPTFilter<float> filter;
        filter.prepare (spec);
        filter.setResonance (0.707f);
        filter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
        filter.setCutoffFrequency (21000.0f);

        juce::dsp::Panner<float> panner;
        panner.prepare (spec);
        panner.setRule (juce::dsp::PannerRule::sin3dB);

        juce::ADSR envelope;
        envelope.setSampleRate (benchSampleRate);
        // Attack and decay last 120 and 2400 samples. The default patch's 6000-sample steps let
        // the envelope fall to its sustain of 0, while the heavy patch's 960-sample steps
        // retrigger it during the decay.
        envelope.setParameters ({ 0.0025f, 0.05f, isHeavy (patch) ? 0.5f : 0.0f, 0.05f });

        // The skew of 0.25 raises the 0 to 1 value to the fourth power: 0.3 gives about 190 Hz and
        // 0.6 about 2739 Hz.
        const juce::NormalisableRange<float> cutoffRange { 20.0f, 21000.0f, 0.0f, 0.25f, false };
        // The engine's step lengths: 960 samples free-running at 50 steps per
        // second, 6000 samples for sixteenths at 120 beats per minute.
        const auto stepLength = isHeavy (patch) ? 960.0 : 6000.0;

        const auto source = makeNoise (blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        int64_t block = 0;
        // Starts below any real step, so that block 0 triggers the envelope.
        int64_t lastStep = -1;

        for (auto _ : state)
        {
            // The envelope and filter can decay to denormal values, which are slow on many
            // processors; flushing them to zero keeps that out of the timing.
            juce::ScopedNoDenormals noDenormals;
            copyInput (buffer, source);
            juce::dsp::AudioBlock<float> audio (buffer);

            bypassMixer.setWetMixProportion (1.0f);
            // The dry signal must be stored before the buffer is overwritten in place. The mixers
            // are nested: the voice mixer is pushed last and mixed first.
            bypassMixer.pushDrySamples (audio);
            masterMixer.setWetMixProportion (1.0f);
            masterMixer.pushDrySamples (audio);
            voiceMixer.pushDrySamples (audio);

            // Steps are tested at block starts only. With 512-sample blocks and 960-sample steps,
            // blocks 0 and 1 are in step 0 and block 2 (sample 1024) opens step 1. Both block
            // sizes are shorter than a step, so none is skipped.
            const auto step = (int64_t) std::floor ((double) (block * blockSize) / stepLength);

            if (step != lastStep)
            {
                envelope.noteOn();
                lastStep = step;
            }

            auto* left = buffer.getWritePointer (0);
            auto* right = buffer.getWritePointer (1);

            for (int i = 0; i < blockSize; ++i)
            {
                // Drawn once per stereo frame and applied to both channels; a second call for the
                // right channel would run the envelope at double speed.
                const auto e = envelope.getNextSample();
                left[i] *= e;
                right[i] *= e;
            }

            panner.setPan (0.0f);
            panner.process (juce::dsp::ProcessContextReplacing<float> (audio));

            if (isHeavy (patch))
                filter.setCutoffFrequency (cutoffRange.convertFrom0to1 (sweptCutoff (block)));

            filter.process (juce::dsp::ProcessContextReplacing<float> (audio));

            voiceMixer.setWetMixProportion (1.0f);
            voiceMixer.mixWetSamples (audio);
            masterMixer.mixWetSamples (audio);
            bypassMixer.mixWetSamples (audio);

            benchmark::DoNotOptimize (buffer.getWritePointer (0));
            ++block;
        }

        setRate (state, blockSize);
    }

    // Keeps every run's time per sample for the summary.
    class SummaryReporter final : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            ConsoleReporter::ReportRuns (runs);

            for (const auto& run : runs)
            {
                // Aggregates such as the mean or standard deviation must stay out, since a small
                // deviation would otherwise win as the fastest time.
                if (run.error_occurred || run.run_type != Run::RT_Iteration)
                    continue;

                const auto it = run.counters.find ("ns_per_sample");

                // The fastest repetition: other load on the machine only ever adds time.
                if (it != run.counters.end())
                {
                    const auto ns = it->second.value * 1.0e9;
                    // emplace leaves an existing entry alone and reports added as false, so later
                    // repetitions, which share the run name, go through the minimum below.
                    const auto [entry, added] = nsPerSample.emplace (run.run_name.str(), ns);

                    if (! added)
                        entry->second = juce::jmin (entry->second, ns);
                }
            }
        }

        void printSummary() const
        {
            std::printf ("\nSummary (48 kHz, stereo; real-time factor = one core's throughput / real time)\n");
            std::printf ("%-8s %6s %12s %12s %12s %10s %14s %14s\n",
                         "patch", "block", "engine ns", "bare ns", "gain ns", "RT factor", "engine/bare", "engine/gain");

            for (const auto* patch : { "default", "heavy", "unclipped" })
            {
                for (const auto* block : { "512", "32" })
                {
                    const auto find = [&] (const char* kind)
                    {
                        // Must match the registered name plus the argument the library appends,
                        // for example "Engine/heavy/512".
                        const auto key = std::string (kind) + "/" + patch + "/" + block;
                        const auto it = nsPerSample.find (key);
                        // Zero stands for a benchmark that did not run, for instance because a
                        // filter on the command line left it out.
                        return it == nsPerSample.end() ? 0.0 : it->second;
                    };

                    const auto engine = find ("Engine");
                    const auto bare = find ("BareComponents");
                    const auto gain = find ("PlainGain");

                    // Without an engine time the row is dropped. A missing baseline keeps the row
                    // and prints 0 for its time and ratio.
                    if (engine <= 0.0)
                        continue;

                    // An engine time of 100 ns gives 20833 / 100, a factor of about 208.
                    const auto realTimeFactor = 1.0e9 / benchSampleRate / engine;
                    std::printf ("%-8s %6s %12.3f %12.3f %12.3f %10.0f %14.3f %14.3f\n", patch, block, engine, bare, gain,
                                 realTimeFactor, bare > 0.0 ? engine / bare : 0.0, gain > 0.0 ? engine / gain : 0.0);
                }
            }
        }

    private:
        std::map<std::string, double> nsPerSample;
    };

    // A new patch or block size also needs adding to the lists in printSummary, or its results
    // will be missing from the table.
    void registerAll()
    {
        for (const auto patch : { Patch::defaults, Patch::heavy, Patch::heavyUnclipped })
        {
            const auto suffix = std::string ("/") + patchName (patch);

            for (const auto blockSize : { 512, 32 })
            {
                benchmark::RegisterBenchmark (("Engine" + suffix).c_str(), engineBench, patch)->Arg (blockSize);
                benchmark::RegisterBenchmark (("BareComponents" + suffix).c_str(), bareComponentsBench, patch)->Arg (blockSize);
                benchmark::RegisterBenchmark (("PlainGain" + suffix).c_str(), plainGainBench, patch)->Arg (blockSize);
            }
        }
    }
}

// JUCE is initialised first and outlives every processor the benches create. Benchmarks must be
// registered before the run, and the summary comes after it because the reporter fills its map
// while the benchmarks run.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    registerAll();
    benchmark::Initialize (&argc, argv);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}

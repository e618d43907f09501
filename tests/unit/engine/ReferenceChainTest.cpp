/*
 * Rebuilds the signal path in its simplest form and runs it next to the processor, block by block.
 * For each block tick moves the clock, row, pan and voice on, process then shapes the audio, and a
 * final clip limits it. The Published record links one tick to the next: clock, row and pan read
 * it before the voice part writes it, so a changed setting reaches them a block later. The order
 * of calls inside tick and process therefore decides the result, as does advancing each smoother
 * once per block. The test feeds both chains the same input, parameters and play position and
 * counts the channel blocks that differ.
 */
#include "EngineFixture.h"

#include <random>

// A second, deliberately plain transcription of the whole chain for sequence
// S0 (clock, row, pan, voice, master section, the processor's clip), with a
// remainder per counted sample, a remainder per ring position, a decibel
// mapping and a cutoff per block and no cached value anywhere. It reads the
// processor's own raw parameter values, runs beside the processor on the same
// input and must give the same output bit for bit.
namespace
{
    using Smoothed = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

    // Keeps its own audio state but reads parameters from the tree it is given, which must outlive
    // it. prepare has to run before the first block. It leaves the clock step, the sample counter
    // and the ring positions as they were, so a second prepare does not rewind the sequence.
    class ReferenceChain
    {
    public:
        explicit ReferenceChain (juce::AudioProcessorValueTreeState& s) : state (s) {}

        void prepare (float sr, int bs)
        {
            sampleRate = sr;
            const juce::dsp::ProcessSpec spec { (double) sr, (juce::uint32) bs, 2 };

            // These smoothers are advanced once per block, so the 4 means four blocks, not four
            // samples.
            bypassWet.reset (4);
            bypassWet.setCurrentAndTargetValue ((int) p ("BYPASS") == 0 ? 1.0f : 0.0f);
            softClipOn = (int) p ("SOFTCLIP");
            masterMix.reset (4);
            masterMix.setCurrentAndTargetValue (p ("MASTER_MIX"));
            preAmp.reset (8);
            preAmp.setCurrentAndTargetValue (p ("PREAMP"));

            for (auto* m : { &bypassMixer, &masterMixer })
            {
                m->prepare (spec);
                m->setMixingRule (juce::dsp::DryWetMixingRule::linear);
            }

            bypassMixer.setWetMixProportion (bypassWet.getCurrentValue());
            // Starts fully wet whatever MASTER_MIX holds; the real proportion arrives with the
            // first block.
            masterMixer.setWetMixProportion (1.0f);

            for (int n = 0; n < 32; ++n)
            {
                const auto pan = p ("PAN_ROWS0" + juce::String (n));
                smoothedPan[n].reset (1);
                smoothedPan[n].setCurrentAndTargetValue (pan);
                panners[n].prepare (spec);
                panners[n].setRule (juce::dsp::PannerRule::sin3dB);
                // The pan goes in unscaled here. The amount is multiplied in only when tick
                // reaches the step.
                panners[n].setPan (pan);
            }

            // The row takes the envelope the record held before this prepare.
            envelope.setSampleRate ((double) sr);

            for (int n = 0; n < 32; ++n)
                stepOn[n] = (int) p ("AMP_ROWS0" + juce::String (n));

            // On the first prepare these are the defaults of Published, later the S7 values stored
            // at the end of prepare, so publishing earlier would change the envelope. The call
            // must also follow setSampleRate, because setParameters works out its rates per sample
            // from it.
            envelope.setParameters (published.envelope);
            hasPending = false;
            reverse = p ("REVERSE_MODES0") != 0.0f;
            // The step length is capped at 199999 and the read clamp includes that end, so index
            // 199999 must exist.
            ring.setSize (2, 200000);
            ring.clear();

            mixer.prepare (spec);
            mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
            filter.prepare (spec);
            filter.setResonance (0.707f);
            filter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);

            // Two blocks from one setting to the next.
            for (auto* s : { &sAttack, &sDecay, &sSustain, &sRelease, &sCutoff, &sInput, &sOutput, &sMix, &sPanAmount })
                s->reset (2);

            sAttack.setCurrentAndTargetValue (p ("ATTACKS0"));
            sDecay.setCurrentAndTargetValue (p ("DECAYS0"));
            sSustain.setCurrentAndTargetValue (p ("SUSTAINS0"));
            sRelease.setCurrentAndTargetValue (p ("RELEASES0"));
            sCutoff.setCurrentAndTargetValue (p ("FILTER_CUTOFFS0"));
            sPanAmount.setCurrentAndTargetValue (p ("PANAMOUNTS0"));
            setCutoff (sCutoff.getCurrentValue());
            setFilterType();
            sInput.setCurrentAndTargetValue (p ("INPUT"));
            sOutput.setCurrentAndTargetValue (p ("OUTPUT"));
            sMix.setCurrentAndTargetValue (p ("MIXS0"));
            mixer.setWetMixProportion (sMix.getCurrentValue());

            // Every voice publishes in tag order: the last one, S7, stays.
            publishFromParameters ("S7");
        }

        void processBlock (juce::AudioBuffer<float>& buffer, float bpm, float ppq, bool playing)
        {
            // Flushing denormals to zero alters the last bits of decaying signals, so it matters
            // for an exact comparison.
            juce::ScopedNoDenormals noDenormals;
            isPlaying = playing;
            tick (ppq, bpm);
            juce::dsp::AudioBlock<float> block (buffer);
            process (block);

            // Comes after both outer mixers, so a bypassed signal is limited to ±52 too.
            for (int c = 0; c < 2; ++c)
                juce::FloatVectorOperations::clip (buffer.getWritePointer (c), buffer.getReadPointer (c), -52.0f, 52.0f,
                                                   buffer.getNumSamples());
        }

    private:
        // What the voice part of one tick leaves for the clock, row and pan of the next. The
        // defaults count until the first prepare has published.
        struct Published
        {
            float rate = 0.0f, sync = 1.0f, length = 32.0f, swingAmount = 0.0f, panAmount = 1.0f;
            bool swingOn = true;
            juce::ADSR::Parameters envelope { 0.1f, 0.1f, 1.0f, 0.1f };
        };

        float p (const juce::String& id) const   { return state.getRawParameterValue (id)->load(); }

        static float lengthOf (float index)
        {
            const float table[] = { 1, 2, 4, 6, 8, 12, 16, 24, 32 };
            // The index is cut to a whole number and clamped, so 5 gives 12 steps and anything
            // from 8 up gives 32.
            return table[juce::jlimit (0, 8, (int) index)];
        }

        void publishFromParameters (const juce::String& tag)
        {
            // Takes the raw values without smoothing and leaves panAmount alone, so the pan amount
            // from before stays in force for the first tick.
            published.rate = p ("RATE" + tag);
            published.sync = p ("SYNC" + tag);
            published.length = lengthOf (p ("LENGTH" + tag));
            published.swingAmount = p ("SWING_AMOUNT" + tag);
            published.swingOn = p ("SWING_MODE" + tag) != 0.0f;
            published.envelope = { p ("ATTACK" + tag), p ("DECAY" + tag), p ("SUSTAIN" + tag), p ("RELEASE" + tag) };
        }

        void setCutoff (float v)
        {
            const juce::NormalisableRange<float> range { 20.0f, 21000.0f, 0.0f, 0.25f, false };
            // The range gives 20 + 20980 × v⁴ Hz, so 0.5 is 1331.25 Hz. The cap of 0.49 times the
            // sample rate only bites below about 42.9 kHz.
            filter.setCutoffFrequency (juce::jmin (range.convertFrom0to1 (v), sampleRate * 0.49f));
        }

        void setFilterType()
        {
            filter.setType (p ("FILTER_MODES0") == 0.0f ? juce::dsp::StateVariableTPTFilterType::lowpass
                                                        : juce::dsp::StateVariableTPTFilterType::highpass);
        }

        static float level (float v)
        {
            // Two straight lines in decibels meet at 0 dB for 0.75: 1 gives +24 dB, 0.5 gives -20
            // dB and 0 gives -60 dB, a gain of 0.001 rather than silence.
            const auto dB = v >= 0.75f ? (v - 0.75f) * 4.0f * 24.0f : (0.75f - v) * 4.0f / 3.0f * -60.0f;
            return juce::Decibels::decibelsToGain (dB);
        }

        void handEnvelope (const juce::ADSR::Parameters& np)
        {
            const auto same = [] (const juce::ADSR::Parameters& a, const juce::ADSR::Parameters& b)
            { return a.attack == b.attack && a.decay == b.decay && a.sustain == b.sustain && a.release == b.release; };

            // During a release setParameters would recompute the release rate from the sustain
            // level, which bends the running fade, or ends it when the sustain is 0. New values
            // therefore wait in pending.
            if (releasing && envelope.isActive())
            {
                pending = np;
                // A setting changed and put back during the same release leaves nothing waiting.
                hasPending = ! same (np, envelope.getParameters());
                return;
            }

            hasPending = false;

            if (! same (np, envelope.getParameters()))
                envelope.setParameters (np);
        }

        void tick (float ppq, float bpm)
        {
            // BYPASS is inverted here: 0 means fully wet.
            bypassWet.setTargetValue ((int) p ("BYPASS") == 0 ? 1.0f : 0.0f);
            softClipOn = (int) p ("SOFTCLIP");
            masterMix.setTargetValue (p ("MASTER_MIX"));
            preAmp.setTargetValue (p ("PREAMP"));

            // The step clock.
            const auto sync = (int) published.sync;
            const auto length = (int) published.length;
            const auto swing = published.swingOn ? 1 : 0;
            const auto r = published.rate;
            // The cast cuts towards zero and % keeps the sign, so 3.7 gives 1 and -3.3 gives -1.
            // Before position zero the swing shifts the other way.
            const auto parity = (float) ((int) ppq % 2);

            if (sync == 0)
            {
                const juce::NormalisableRange<float> freeRange { 1.0f, 50.0f, 0.0f, 0.25f, false };
                // The rate maps to 1 to 50 steps per second; at 48 kHz a rate of 1 gives steps of
                // 960 samples.
                const auto S = (float) ((double) sampleRate / (double) freeRange.convertFrom0to1 (r));
                const auto O = (float) swing * published.swingAmount * parity * 0.12f * S;

                // Counts the length of the block before, since process stores blockSamples after
                // tick has run.
                for (int i = 0; i < (int) blockSamples; ++i)
                {
                    sampleCounter += 1.0;

                    // The first hit ends the count, and the rest of the block is not counted. With
                    // S 960 and blocks of 512, the second tick that counts from 0 stops at 960
                    // after 448 samples.
                    if (std::fmod (sampleCounter + (double) O, (double) S) < 1.0)
                    {
                        // The counter runs on while the host is stopped; just the step stands
                        // still.
                        if (isPlaying)
                            clockStep = (clockStep + 1) % length;

                        break;
                    }
                }
            }
            else if (isPlaying)
            {
                const float noteLengths[] = { 1.0f / 32, 1.0f / 16, 1.0f / 8, 1.0f / 4, 1.0f / 2, 1, 2, 4 };
                const double bounds[] = { 0.13, 0.28, 0.42, 0.56, 0.70, 0.85, 1.0 };
                int zone = 0;

                // Compared in double, so a float rate of 0.7, which is slightly below 0.70, stays
                // in the zone under that bound. Only a rate of 1 reaches the last zone.
                while (zone < 7 && (double) r >= bounds[zone])
                    ++zone;

                // Steps per quarter note. A rate of 0.9 falls in zone 6 with note length 2, which
                // gives 8.
                auto Q = noteLengths[zone] * 4.0f;

                if (sync == 1) Q = (float) ((double) Q * 1.5);
                // The factor is 0.66666, not two thirds; a more exact value would change the
                // output bits.
                if (sync == 2) Q = (float) ((double) Q * 0.66666);

                const auto W = (float) swing * published.swingAmount * parity * 0.12f;
                // With Q 8, no swing and 5 steps, position 2.7 gives 21.6, a remainder of 1.6 and
                // so step 1.
                auto remainder = std::fmod ((double) ((ppq + W) * Q), (double) length);

                // Positions before zero leave a negative remainder. With Q 8 and 32 steps, -3.3
                // gives -26.4, which becomes 5.6 and so step 5.
                if (remainder < 0.0)
                    remainder += length;

                // A remainder just below zero can round up to the full length when the length is
                // added, and this keeps the index in range.
                clockStep = juce::jmin ((int) remainder, length - 1);
            }

            // The flag stays up until gate uses it. It is raised by a change of step alone, so a
            // chain that starts on step 0 stays closed until the clock first moves.
            if (clockStep != rowStep)
            {
                rowStep = clockStep;
                stepChanged = true;
            }

            const float rowTable[] = { 0.25f, 0.25f, 0.25f, 0.25f, 0.5f, 1, 1, 1 };
            // This table sets the length of the ring pass and is separate from the clock's zones.
            // At rate 0.9 the index is 6 and B is 4, so 120 BPM at 44.1 kHz gives 5512.5 samples
            // before the sync factor.
            auto B = rowTable[juce::jlimit (0, 7, (int) (r * 7.0f))] * 4.0f;

            if (published.sync == 1.0f) B = (float) ((double) B * 1.5);
            if (published.sync == 2.0f) B = (float) ((double) B * 0.66666);

            samplesPerStep = sampleRate / (B * (bpm / 60.0f));
            // Refreshes the switch of the current step alone; the others keep their values until
            // the clock reaches them.
            stepOn[rowStep] = (int) p ("AMP_ROWS0" + juce::String (rowStep));
            handEnvelope (published.envelope);
            reverse = p ("REVERSE_MODES0") != 0.0f;

            // The pan update, with the amount published in the block before.
            panStep = clockStep;
            // Just the current step's panner is set, and it is the one that processes the block,
            // so the others keep their last pan.
            smoothedPan[panStep].setTargetValue (p ("PAN_ROWS0" + juce::String (panStep)) * published.panAmount);
            panners[panStep].setPan (smoothedPan[panStep].getNextValue());

            // The voice update.
            sAttack.setTargetValue (p ("ATTACKS0"));
            sDecay.setTargetValue (p ("DECAYS0"));
            sSustain.setTargetValue (p ("SUSTAINS0"));
            sRelease.setTargetValue (p ("RELEASES0"));
            sCutoff.setTargetValue (p ("FILTER_CUTOFFS0"));
            sInput.setTargetValue (p ("INPUT"));
            sOutput.setTargetValue (p ("OUTPUT"));
            sMix.setTargetValue (p ("MIXS0"));
            sPanAmount.setTargetValue (p ("PANAMOUNTS0"));
            // From here on the record is written for the next tick. The first tick after prepare
            // has by now run its clock on the S7 values.
            published.rate = p ("RATES0");
            published.sync = p ("SYNCS0");
            published.envelope.release = sRelease.getNextValue();
            published.envelope.sustain = sSustain.getNextValue();
            published.envelope.decay = sDecay.getNextValue();
            published.envelope.attack = sAttack.getNextValue();
            published.length = lengthOf (p ("LENGTHS0"));
            published.panAmount = sPanAmount.getNextValue();
            published.swingAmount = p ("SWING_AMOUNTS0");
            published.swingOn = p ("SWING_MODES0") != 0.0f;
            mixer.setWetMixProportion (sMix.getNextValue());
            setCutoff (sCutoff.getNextValue());
            setFilterType();
        }

        void process (juce::dsp::AudioBlock<float>& block)
        {
            // Both outer mixers take their dry copy before the pre-amp, so neither dry path is
            // amplified or soft clipped.
            bypassMixer.setWetMixProportion (bypassWet.getNextValue());
            bypassMixer.pushDrySamples (block);
            masterMixer.setWetMixProportion (masterMix.getNextValue());
            masterMixer.pushDrySamples (block);

            // The smoother moves only while the clipper is on, so with it off the ramp stands
            // still and later goes on from there.
            if (softClipOn != 0)
                block.multiplyBy (juce::Decibels::decibelsToGain (preAmp.getNextValue() * 24.0f));

            // This dry copy is taken after the pre-amp, so the voice's dry share is amplified and
            // soft clipped along with the wet one.
            mixer.pushDrySamples (block);
            block.multiplyBy (level (sInput.getNextValue()));
            blockSamples = (float) block.getNumSamples();
            gate (block);
            panners[panStep].process (juce::dsp::ProcessContextReplacing<float> (block));
            block.multiplyBy (level (sOutput.getNextValue()));
            filter.process (juce::dsp::ProcessContextReplacing<float> (block));
            mixer.mixWetSamples (block);

            // Clipping sits between the voice mixer and the outer ones, so it touches the wet
            // signal of the master mix alone.
            if (softClipOn != 0)
                for (size_t c = 0; c < 2; ++c)
                    for (size_t i = 0; i < block.getNumSamples(); ++i)
                        block.setSample ((int) c, (int) i, tanhf (block.getSample ((int) c, (int) i)));

            // The mixers close in the reverse order of their dry copies, inner before outer, so
            // bypass also covers the master mix.
            masterMixer.mixWetSamples (block);
            bypassMixer.mixWetSamples (block);
        }

        void gate (juce::dsp::AudioBlock<float>& block)
        {
            // The step length is held between 1 and 199999. A tempo of 0 divides to infinity and
            // ends at the upper bound, and NaN needs its own test because comparisons with it are
            // false.
            const auto L = std::isnan (samplesPerStep) || samplesPerStep > 199999.0f ? 199999.0f
                                                                                     : juce::jmax (1.0f, samplesPerStep);

            // Once the fade has run out the waiting values can be set without being heard.
            if (releasing && ! envelope.isActive())
            {
                releasing = false;

                if (hasPending)
                    envelope.setParameters (pending);

                hasPending = false;
            }

            if (stepChanged)
            {
                if (stepOn[rowStep] != 0)
                {
                    // Waiting values go in before noteOn, so the new attack already uses them.
                    if (hasPending)
                        envelope.setParameters (pending);

                    hasPending = false;
                    releasing = false;
                    // noteOn does not reset the level, so the attack climbs from wherever the
                    // envelope stands.
                    envelope.noteOn();
                    writePosition = 0.0f;
                    // Reverse reads downwards from the end of the step while writing climbs from
                    // 0. Until the two cross, about halfway, it plays audio from before this step,
                    // and after that audio from this one.
                    readPosition = L - 1.0f;
                }
                else
                {
                    // Restarting a release takes the waiting release time; a
                    // sustain above 0 keeps the running release alive meanwhile.
                    if (releasing && hasPending && envelope.isActive())
                    {
                        auto interim = pending;

                        if (interim.sustain < 1.0e-6f)
                            interim.sustain = 1.0e-6f;

                        envelope.setParameters (interim);
                        // Stays set only if the sustain was raised: a waiting sustain of 0 goes in
                        // as 1.0e-6 for now and the true 0 follows when the release ends, while
                        // 0.5 is done at once.
                        hasPending = interim.sustain != pending.sustain;
                    }

                    // The fade is worked out here from the current level and the release time, so
                    // new parameters must be in place first. With a release of 0 the envelope ends
                    // at once and releasing stays false.
                    envelope.noteOff();
                    releasing = envelope.isActive();
                }

                stepChanged = false;
            }

            const auto n = (int) block.getNumSamples();

            // The whole block is written before any of it is read, so a reverse read can meet
            // samples that arrive later in the same block. Joining the two loops would change the
            // output.
            for (int i = 0; i < n; ++i)
            {
                for (int c = 0; c < 2; ++c)
                    ring.setSample (c, (int) writePosition, block.getSample (c, i));

                writePosition = std::fmod (writePosition + 1.0f, L);
            }

            for (int i = 0; i < n; ++i)
            {
                const auto e = envelope.getNextSample();

                for (int c = 0; c < 2; ++c)
                {
                    if (! reverse)
                    {
                        block.setSample (c, i, block.getSample (c, i) * e);
                    }
                    else
                    {
                        // After reaching 0 the position turns to -1 and is clamped back, so the
                        // read stays on ring position 0 until the next On step.
                        readPosition = juce::jlimit (0.0f, L, readPosition);
                        block.setSample (c, i, e * ring.getSample (c, (int) readPosition));
                    }
                }

                // Without reverse the position rests, so switching reverse on within a step starts
                // from where the last On step or reverse pass left it.
                if (reverse)
                    readPosition = std::fmod (readPosition - 1.0f, L);
            }
        }

        juce::AudioProcessorValueTreeState& state;
        float sampleRate = 44100.0f;
        bool isPlaying = false;
        Published published;
        Smoothed bypassWet, masterMix, preAmp;
        int softClipOn = 0;
        juce::dsp::DryWetMixer<float> bypassMixer, masterMixer, mixer;

        int clockStep = 0, rowStep = 0, panStep = 0;
        // A double, because a float stops counting in ones at 16777216, about 380 seconds of
        // samples at 44.1 kHz.
        double sampleCounter = 0.0;
        float blockSamples = 512.0f;
        bool stepChanged = false;
        int stepOn[32] {};
        bool reverse = false, releasing = false, hasPending = false;
        float writePosition = 0.0f, readPosition = 0.0f, samplesPerStep = 0.0f;
        juce::ADSR envelope;
        juce::ADSR::Parameters pending;
        juce::AudioBuffer<float> ring;

        Smoothed smoothedPan[32];
        juce::dsp::Panner<float> panners[32];

        Smoothed sAttack, sDecay, sSustain, sRelease, sCutoff, sInput, sOutput, sMix, sPanAmount;
        juce::dsp::StateVariableTPTFilter<float> filter;
    };

    // One run of the comparison. The settings are made between the two prepares, and automation,
    // which may be empty, is called before each block with the block's index.
    struct ChainCase
    {
        const char* what;
        std::vector<std::pair<const char*, float>> settings;
        double sampleRate;
        int blockSize;
        std::function<void (EngineFixture&, int block)> automation;
    };
}

TEST (ReferenceChain, SameOutputBitForBit)
{
    const ChainCase cases[] = {
        { "default patch", {}, 44100.0, 512, {} },
        { "free running, reverse, soft clip, moving filter",
          { { "SYNCS0", 0.0f }, { "RATES0", 1.0f }, { "REVERSE_MODES0", 1.0f }, { "SOFTCLIP", 1.0f }, { "PREAMP", 0.4f },
            { "SUSTAINS0", 0.5f }, { "SWING_AMOUNTS0", 0.7f } },
          48000.0, 512,
          [] (EngineFixture& f, int b) { f.set ("FILTER_CUTOFFS0", 0.3f + 0.6f * (float) ((b % 40) / 40.0)); } },
        { "trips with swing, a pattern, pan steps, small blocks",
          { { "SYNCS0", 2.0f }, { "RATES0", 0.9f }, { "SWING_AMOUNTS0", 1.0f }, { "AMP_ROWS01", 0.0f }, { "AMP_ROWS04", 0.0f },
            { "AMP_ROWS05", 0.0f }, { "PAN_ROWS02", -0.8f }, { "PAN_ROWS03", 0.6f }, { "LENGTHS0", 5.0f }, { "RELEASES0", 0.3f },
            { "SUSTAINS0", 0.8f } },
          44100.0, 64, {} },
        { "everything automated", { { "REVERSE_MODES0", 1.0f } }, 48000.0, 256,
          [] (EngineFixture& f, int b)
          {
              // Wanders through 0 to 0.99 in steps of 0.13, so block 5 gives 0.65. Each block
              // changes one parameter, and each case below comes round every 16 blocks.
              const auto phase = (float) ((b * 13) % 100) / 100.0f;
              switch (b % 16)
              {
                  case 0:  f.set ("ATTACKS0", phase * 0.05f); break;
                  case 1:  f.set ("DECAYS0", phase * 0.2f); break;
                  case 2:  f.set ("SUSTAINS0", phase); break;
                  case 3:  f.set ("RELEASES0", phase * 0.4f); break;
                  case 4:  f.set ("FILTER_MODES0", (float) ((b / 16) % 2)); break;
                  case 5:  f.set ("MIXS0", phase); break;
                  case 6:  f.set ("MASTER_MIX", 0.5f + phase * 0.5f); break;
                  case 7:  f.set ("SYNCS0", (float) ((b / 16) % 4)); break;
                  case 8:  f.set ("RATES0", phase); break;
                  case 9:  f.set ("PANAMOUNTS0", phase); break;
                  case 10: f.set ("INPUT", 0.5f + phase * 0.5f); break;
                  case 11: f.set ("OUTPUT", 0.6f + phase * 0.3f); break;
                  case 12: f.set ("SOFTCLIP", (float) ((b / 16) % 2)); break;
                  // On from block 77 to 92 and again every 80 blocks, which is long enough for the
                  // four block ramp to finish in both directions.
                  case 13: f.set ("BYPASS", (b / 16) % 5 == 4 ? 1.0f : 0.0f); break;
                  case 14: f.set ("AMP_ROWS0" + juce::String ((b / 3) % 32), (float) ((b / 16) % 2)); break;
                  default: f.set ("PAN_ROWS0" + juce::String ((b / 2) % 32), phase * 2.0f - 1.0f); break;
              }

              // The host stops for 15 of every 90 blocks, and the jump to -3.3 sends both clocks
              // through their handling of negative positions.
              if (b % 90 == 45) f.playHead.playing = false;
              if (b % 90 == 60) f.playHead.playing = true;
              if (b % 150 == 100) f.playHead.ppq = -3.3;
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // Both are prepared twice, before and after the case's settings, as a
        // host that sets up a patch between two activations does.
        EngineFixture f (c.sampleRate, c.blockSize);
        // Built on the processor's own tree, so every f.set reaches both chains.
        ReferenceChain reference (f.processor->valueTreeState);
        reference.prepare ((float) c.sampleRate, c.blockSize);

        for (const auto& [id, value] : c.settings)
            f.set (id, value);

        f.prepare (c.sampleRate, c.blockSize);
        reference.prepare ((float) c.sampleRate, c.blockSize);

        std::mt19937 random (17);
        std::uniform_real_distribution<float> noise (-0.7f, 0.7f);
        juce::AudioBuffer<float> actual (2, c.blockSize), expected (2, c.blockSize);
        int differingBlocks = 0;

        for (int b = 0; b < 1200; ++b)
        {
            if (c.automation)
                c.automation (f, b);

            // Noise plus an offset that is constant within a block and differs between the
            // channels, so swapped channels would show.
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < c.blockSize; ++i)
                    actual.setSample (ch, i, noise (random) + 0.2f * (float) std::sin (b * 0.3 + ch));

            // Copied before either chain runs, since both replace their buffer in place.
            expected.makeCopyOf (actual, true);
            reference.processBlock (expected, (float) f.playHead.bpm, (float) f.playHead.ppq, f.playHead.playing);
            f.processor->processBlock (actual, f.midi);

            // Counts instead of stopping, so a failure tells how far the difference spreads; a
            // block can add up to two.
            for (int ch = 0; ch < 2; ++ch)
                if (std::memcmp (actual.getReadPointer (ch), expected.getReadPointer (ch), sizeof (float) * (size_t) c.blockSize) != 0)
                    ++differingBlocks;

            // This loop calls the processor directly and so moves the play head itself, after both
            // chains have used the position. A block of 512 at 120 BPM and 44.1 kHz adds about
            // 0.0232 quarter notes.
            if (f.playHead.playing)
                f.playHead.ppq += c.blockSize * f.playHead.bpm / 60.0 / c.sampleRate;
        }

        EXPECT_EQ (differingBlocks, 0);
    }
}

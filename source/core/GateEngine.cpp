/*
 * Runs audio through one selected gate sequence, nested inside dry/wet stages for bypass and
 * master mix. The constructor builds the parts of the sequences, addParameters collects their
 * parameters, and prepare looks the raw values up by ID and keeps the pointers, so it must run
 * before tick and process. tick reads those values, sets the smoothing targets, picks the sequence
 * and moves its clock. process then works on that same choice and advances the smoothed values.
 */
#include "GateEngine.h"

#include <utility>

namespace
{
    // The index pack expands into one constructor call per index, with the tags S0, S1 and so on.
    // The parts are built in place in the returned array, which is what lets a non-copyable type
    // such as AmpGateLane be used here.
    template <typename Part, size_t... I>
    std::array<Part, sizeof... (I)> makeSequenceParts (juce::AudioProcessorValueTreeState& state,
                                                       SequencerState* shared, std::index_sequence<I...>)
    {
        return { { Part (state, Molv::sequenceTag ((int) I), shared)... } };
    }

    template <typename Part>
    std::array<Part, Molv::numSequences> makeSequenceParts (juce::AudioProcessorValueTreeState* state, SequencerState* shared)
    {
        return makeSequenceParts<Part> (*state, shared, std::make_index_sequence<Molv::numSequences>());
    }

    float sanitiseSampleRate (float rate) noexcept
    {
        return std::isfinite (rate) && rate > 0.0f ? rate : 44100.0f;
    }

    // The mixers are prepared for at most 16 bits' worth of samples; longer host
    // blocks are processed in pieces of this size.
    int sanitiseBlockSize (float size) noexcept
    {
        // The negated test also catches NaN, which fails the comparison and gives 1 instead of
        // reaching the cast. A size of 480.5 becomes 480.
        if (! (size >= 1.0f))
            return 1;

        return size >= 65535.0f ? 65535 : (int) size;
    }
}

GateEngine::GateEngine (juce::AudioProcessorValueTreeState* state, SequencerState* shared)
    : sequencerState (shared),
      valueTreeState (state),
      ampLanes (makeSequenceParts<AmpGateLane> (state, shared)),
      panLanes (makeSequenceParts<PanGateLane> (state, shared)),
      voices (makeSequenceParts<SequenceVoice> (state, shared))
{
}

GateEngine::~GateEngine() = default;

// The order of the calls is the order of the layout: master section, SEQUENCE, then pan, amp and
// voice parameters of S0, of S1 and so on.
void GateEngine::addParameters (Molv::ParameterList& parameters)
{
    const auto onOff = Molv::onOffChoices();

    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "BYPASS", Molv::parameterVersionHint }, "Bypass", onOff, 0));
    parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { "SOFTCLIP", Molv::parameterVersionHint }, "Soft Clipping", onOff, 0));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "MASTER_MIX", Molv::parameterVersionHint }, "Master Mix", 0.0f, 1.0f, 1.0f));
    parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "PREAMP", Molv::parameterVersionHint }, "Pre-Amp", 0.0f, 1.0f, 0.0f));

    addSequenceSelectParameter (parameters);

    for (size_t i = 0; i < (size_t) Molv::numSequences; ++i)
    {
        panLanes[i].row.addPanStepParameters (parameters);
        ampLanes[i].row.addStepParameters (parameters);
        voices[i].addSequenceParameters (parameters);
    }
}

void GateEngine::addSequenceSelectParameter (Molv::ParameterList& parameters)
{
    parameters.push_back (std::make_unique<juce::AudioParameterInt> (
        juce::ParameterID { "SEQUENCE", Molv::parameterVersionHint }, "Sequence", 0, Molv::numSequences - 1, 0));
}

// Two straight lines in decibels meet at 0.75: 0.875 gives 0.125 * 4 * 24 = 12 dB, and 0.375 gives
// 0.375 * 4 / 3 * -60 = -30 dB. At 0 the gain is about 0.001, so the signal is not fully muted.
float GateEngine::levelToGain (float v) noexcept
{
    const auto dB = v >= 0.75f ? (v - 0.75f) * 4.0f * 24.0f
                               : (0.75f - v) * 4.0f / 3.0f * -60.0f;
    return juce::Decibels::decibelsToGain (dB);
}

float GateEngine::preAmpToGain (float v) noexcept
{
    return juce::Decibels::decibelsToGain (v * 24.0f);
}

void GateEngine::applyGain (juce::dsp::AudioBlock<float>& block, float gain) noexcept
{
    if (gain != 1.0f)
        block.multiplyBy (gain);
}

void GateEngine::prepare (float* newSampleRate, float* newBlockSize)
{
    sampleRate = sanitiseSampleRate (*newSampleRate);
    maximumBlockSize = sanitiseBlockSize (*newBlockSize);
    blockSize = (float) maximumBlockSize;

    auto& state = *valueTreeState;

    bypassValue = state.getRawParameterValue ("BYPASS");
    // The ramp length counts getNextValue calls, and process makes one per block. Switching bypass
    // on therefore takes the wet share through 0.75, 0.5 and 0.25 to 0 over four blocks, whatever
    // their size.
    bypassWet.reset (4);
    bypassWet.setCurrentAndTargetValue (Molv::truncateToInt (bypassValue->load()) == 0 ? 1.0f : 0.0f);

    softClipValue = state.getRawParameterValue ("SOFTCLIP");
    softClipOn = Molv::truncateToInt (softClipValue->load());

    masterMixValue = state.getRawParameterValue ("MASTER_MIX");
    masterMix.reset (4);
    masterMix.setCurrentAndTargetValue (masterMixValue->load());

    preAmpValue = state.getRawParameterValue ("PREAMP");
    preAmp.reset (8);
    preAmp.setCurrentAndTargetValue (preAmpValue->load());

    sequenceValue = state.getRawParameterValue ("SEQUENCE");
    currentSequence = Molv::truncateToIndex (sequenceValue->load(), Molv::numSequences - 1);

    const juce::dsp::ProcessSpec spec { (double) sampleRate, (juce::uint32) maximumBlockSize, 2 };

    bypassMixer.prepare (spec);
    bypassMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    // reset hands the value over even if it equals the one remembered from an earlier prepare.
    bypassProportion.reset (bypassMixer, juce::jlimit (0.0f, 1.0f, bypassWet.getCurrentValue()));

    masterMixer.prepare (spec);
    masterMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    masterProportion.reset (masterMixer, 1.0f);

    for (size_t i = 0; i < (size_t) Molv::numSequences; ++i)
    {
        panLanes[i].sampleRate = sampleRate;
        panLanes[i].row.prepare (panLanes[i].sampleRate, blockSize);

        ampLanes[i].sampleRate = sampleRate;
        ampLanes[i].row.prepare (ampLanes[i].sampleRate, blockSize);

        voices[i].prepare (sampleRate, blockSize);
    }
}

void GateEngine::tick (float ppqPosition, float bpm)
{
    bypassWet.setTargetValue (Molv::truncateToInt (bypassValue->load()) == 0 ? 1.0f : 0.0f);
    softClipOn = Molv::truncateToInt (softClipValue->load());
    masterMix.setTargetValue (masterMixValue->load());
    preAmp.setTargetValue (preAmpValue->load());
    // The choice is stored once here, so a parameter change arriving before process cannot pair
    // one sequence's clock with another's audio.
    currentSequence = Molv::truncateToIndex (sequenceValue->load(), Molv::numSequences - 1);

    const auto index = (size_t) currentSequence;
    ampLanes[index].updateStepClock (ppqPosition, bpm);
    panLanes[index].row.update();
    voices[index].update (ppqPosition, bpm);
}

void GateEngine::process (juce::dsp::AudioBlock<float>& block)
{
    jassert (block.getNumSamples() <= (size_t) maximumBlockSize);

    const auto index = (size_t) currentSequence;
    auto& voice = voices[index];

    // Dry signals are pushed from the outermost stage inwards and mixed back in reverse order
    // below. Bypass takes its copy first, so at a wet share of 0 the output is the untouched
    // input.
    bypassProportion.set (bypassMixer, bypassWet.getNextValue());
    bypassMixer.pushDrySamples (block);

    masterProportion.set (masterMixer, masterMix.getNextValue());
    masterMixer.pushDrySamples (block);

    // The pre-amp ramp advances only while the clipper is on; otherwise it holds its position.
    if (softClipOn != 0)
        applyGain (block, preAmpGain.get (preAmp.getNextValue(), preAmpToGain));

    // Taken after the pre-amp, so the voice's dry part carries that gain too.
    voice.mixer.pushDrySamples (block);

    // The cached gain is keyed by the value alone, so it stays correct when another sequence is
    // selected.
    applyGain (block, inputGain.get (voice.smoothedInput.getNextValue(), levelToGain));

    ampLanes[index].blockSamples = (float) block.getNumSamples();
    ampLanes[index].row.process (block);

    panLanes[index].row.process (block);

    applyGain (block, outputGain.get (voice.smoothedOutput.getNextValue(), levelToGain));

    voice.filter.process (juce::dsp::ProcessContextReplacing<float> (block));

    voice.mixer.mixWetSamples (block);

    if (softClipOn != 0)
    {
        for (size_t c = 0; c < block.getNumChannels(); ++c)
        {
            auto* samples = block.getChannelPointer (c);

            for (size_t i = 0; i < block.getNumSamples(); ++i)
                samples[i] = tanhf (samples[i]);
        }
    }

    // The master dry signal joins after tanh, so it is not clipped and the sum can exceed 1.
    masterMixer.mixWetSamples (block);
    bypassMixer.mixWetSamples (block);
}

/*
 * Declares one sequence's parameters, then turns their values into filter, mixer and shared
 * sequencer settings. addSequenceParameters runs while the layout is being built, prepare then
 * caches a pointer to each value by ID, and update reads through those pointers, so it needs
 * prepare first. The smoothers that update reads advance one step per call, so their ramps count
 * calls rather than samples. Voices given the same shared state write the same fields, so readers
 * see whichever wrote last.
 */
#include "SequenceVoice.h"

namespace
{
    // Has to match the LENGTH choices entry for entry, since the choice index selects the step
    // count here: index 3 is shown as 6 and gives 6.0.
    constexpr std::array<float, 9> lengthTable { 1.0f, 2.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f, 24.0f, 32.0f };

    void addFloat (Molv::ParameterList& parameters, const juce::String& id, const juce::String& name, float defaultValue)
    {
        parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { id, Molv::parameterVersionHint }, name, 0.0f, 1.0f, defaultValue));
    }

    // The skew of 0.5 squares the control's position, which gives short times more travel: halfway
    // gives 0.25, and a default of 0.0025 sits at 0.05 of the way.
    void addEnvelopeTime (Molv::ParameterList& parameters, const juce::String& id, const juce::String& name, float defaultValue)
    {
        parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { id, Molv::parameterVersionHint }, name,
            juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, 0.5f, false), defaultValue));
    }

    void addChoice (Molv::ParameterList& parameters, const juce::String& id, const juce::String& name,
                    const juce::StringArray& choices, int defaultIndex)
    {
        parameters.push_back (std::make_unique<juce::AudioParameterChoice> (
            juce::ParameterID { id, Molv::parameterVersionHint }, name, choices, defaultIndex));
    }

    float readValue (std::atomic<float>* value) noexcept   { return value->load(); }
}

SequenceVoice::SequenceVoice (juce::AudioProcessorValueTreeState& state,
                              const juce::String& sequenceTag,
                              SequencerState* shared)
    : tag (sequenceTag),
      parameterState (state),
      sharedState (shared)
{
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    mixer.setWetMixProportion (1.0f);
}

SequenceVoice::~SequenceVoice() = default;

void SequenceVoice::addSequenceParameters (Molv::ParameterList& parameters) const
{
    // Each ID here is spelled out again in prepare. If the two differ, the lookup there returns
    // null and the read that follows dereferences it.
    addFloat (parameters, "RATE" + tag, tag + " Rate ", 0.75f);
    addEnvelopeTime (parameters, "ATTACK" + tag, tag + " Attack", 0.0025f);
    addEnvelopeTime (parameters, "DECAY" + tag, tag + " Decay", 0.05f);
    addFloat (parameters, "SUSTAIN" + tag, tag + " Sustain", 0.0f);
    addEnvelopeTime (parameters, "RELEASE" + tag, tag + " Release", 0.05f);
    addChoice (parameters, "LENGTH" + tag, tag + " Length",
               { "1", "2", "4", "6", "8", "12", "16", "24", "32" }, 8);
    addFloat (parameters, "FILTER_CUTOFF" + tag, tag + " Filter Cutoff", 1.0f);
    addFloat (parameters, "PANAMOUNT" + tag, tag + " Pan Amount", 1.0f);

    // The two levels carry no tag and parameter IDs must be unique, so one sequence alone declares
    // them, while a voice of any tag reads them.
    if (tag == "S0")
    {
        addFloat (parameters, "INPUT", "Input Level", 0.75f);
        addFloat (parameters, "OUTPUT", "Output Level", 0.75f);
    }

    addFloat (parameters, "MIX" + tag, tag + " Mix", 1.0f);
    addChoice (parameters, "SYNC" + tag, tag + " Tempo Sync", { "Free", "Dotted", "Trips", "Straight" }, 3);
    addChoice (parameters, "FILTER_MODE" + tag, tag + " Filter Mode", { "Lowpass", "Highpass" }, 0);
    // Any index but 0 counts as swing on when read back, so swing starts switched on, with an
    // amount of zero.
    addChoice (parameters, "SWING_MODE" + tag, tag + " Swing Mode", Molv::onOffChoices(), 1);
    addFloat (parameters, "SWING_AMOUNT" + tag, tag + " Swing Amount", 0.0f);
}

float SequenceVoice::lengthForIndex (int index) noexcept
{
    // Clamping keeps a stray index inside the table: -1 gives 1 step and 9 gives 32.
    return lengthTable[(size_t) juce::jlimit (0, (int) lengthTable.size() - 1, index)];
}

float SequenceVoice::cutoffToHz (float value) const noexcept
{
    // The range's skew of 0.25 raises the value to the fourth power: 0.5 becomes 0.0625, and 20 +
    // 0.0625 * 20980 is about 1331 Hz.
    return cutoffRange.convertFrom0to1 (value);
}

void SequenceVoice::setCutoff (float value) noexcept
{
    // The mapping and the filter's coefficients cost a logarithm, an exponential
    // and a tangent; a settled cutoff keeps the coefficients it has.
    if (value == appliedCutoffValue)
        return;

    // Holds the 0 to 1 value from before the sample rate cap, so the comparison above is valid
    // only while the sample rate stays the same.
    appliedCutoffValue = value;

    // The filter turns unstable at and above half the sample rate, which the
    // 21 kHz top of the range reaches at sample rates below 42 kHz.
    const auto nyquistLimit = sampleRate * 0.49f;
    // At 32 kHz the cap is 15680 Hz and cuts off the top of the range; at 44.1 kHz it is 21609 Hz
    // and has no effect.
    filter.setCutoffFrequency (juce::jmin (cutoffToHz (value), nyquistLimit));
}

void SequenceVoice::setFilterType() noexcept
{
    filter.setType (filterMode == 0.0f ? juce::dsp::StateVariableTPTFilterType::lowpass
                                       : juce::dsp::StateVariableTPTFilterType::highpass);
}

void SequenceVoice::prepare (float newSampleRate, float newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;

    const juce::dsp::ProcessSpec spec { (double) sampleRate, (juce::uint32) blockSize, 2 };
    mixer.prepare (spec);
    mixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);

    filter.prepare (spec);
    // NaN equals nothing, itself included, so the next setCutoff call can't return early.
    // Otherwise an unchanged cutoff would keep the frequency worked out for the previous sample
    // rate.
    appliedCutoffValue = std::numeric_limits<float>::quiet_NaN();
    filter.setResonance (0.707f);
    filter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);

    // A change takes two steps: going from 0.2 to 0.6, the first getNextValue gives 0.4 and the
    // second 0.6.
    for (auto* s : { &smoothedAttack, &smoothedDecay, &smoothedSustain, &smoothedRelease, &smoothedCutoff,
                     &smoothedInput, &smoothedOutput, &smoothedMix, &smoothedPanAmount })
        s->reset (2);

    auto& state = parameterState;
    auto cache = [&state] (const juce::String& id) { return state.getRawParameterValue (id); };

    // From here on, each value is looked up and read, and a smoothed one is set as both current
    // and target, so playback starts at the parameter's value instead of ramping towards it.
    rateValue = cache ("RATE" + tag);
    rate = readValue (rateValue);

    attackValue = cache ("ATTACK" + tag);
    attack = readValue (attackValue);
    smoothedAttack.setCurrentAndTargetValue (attack);

    decayValue = cache ("DECAY" + tag);
    decay = readValue (decayValue);
    smoothedDecay.setCurrentAndTargetValue (decay);

    sustainValue = cache ("SUSTAIN" + tag);
    sustain = readValue (sustainValue);
    smoothedSustain.setCurrentAndTargetValue (sustain);

    releaseValue = cache ("RELEASE" + tag);
    release = readValue (releaseValue);
    smoothedRelease.setCurrentAndTargetValue (release);

    lengthValue = cache ("LENGTH" + tag);
    lengthSteps = lengthForIndex (Molv::truncateToIndex (readValue (lengthValue), 8));

    cutoffValue = cache ("FILTER_CUTOFF" + tag);
    cutoff = readValue (cutoffValue);
    smoothedCutoff.setCurrentAndTargetValue (cutoff);

    panAmountValue = cache ("PANAMOUNT" + tag);
    panAmount = readValue (panAmountValue);
    smoothedPanAmount.setCurrentAndTargetValue (panAmount);
    // Needs the sample rate, the filter and the smoothed cutoff, all set up above.
    setCutoff (smoothedCutoff.getCurrentValue());

    filterModeValue = cache ("FILTER_MODE" + tag);
    filterMode = readValue (filterModeValue);
    setFilterType();

    inputValue = cache ("INPUT");
    inputLevel = readValue (inputValue);
    smoothedInput.setCurrentAndTargetValue (inputLevel);

    outputValue = cache ("OUTPUT");
    outputLevel = readValue (outputValue);
    smoothedOutput.setCurrentAndTargetValue (outputLevel);

    mixValue = cache ("MIX" + tag);
    mix = readValue (mixValue);
    smoothedMix.setCurrentAndTargetValue (mix);

    syncValue = cache ("SYNC" + tag);
    syncMode = readValue (syncValue);

    swingModeValue = cache ("SWING_MODE" + tag);
    swingOn = readValue (swingModeValue) != 0.0f;

    swingAmountValue = cache ("SWING_AMOUNT" + tag);
    swingAmount = readValue (swingAmountValue);

    mixProportion.reset (mixer, juce::jlimit (0.0f, 1.0f, smoothedMix.getCurrentValue()));

    sharedState->rate = rate;
    sharedState->syncMode = syncMode;
    sharedState->envelope.attack = smoothedAttack.getCurrentValue();
    sharedState->envelope.decay = smoothedDecay.getCurrentValue();
    sharedState->envelope.sustain = smoothedSustain.getCurrentValue();
    sharedState->envelope.release = smoothedRelease.getCurrentValue();
    sharedState->lengthSteps = lengthSteps;
    sharedState->swingAmount = swingAmount;
    sharedState->swingOn = swingOn;
}

void SequenceVoice::update (float, float)
{
    // The parameters are read once, here, so the steps below work from the same reading even if
    // the host changes one meanwhile.
    rate = readValue (rateValue);
    attack = readValue (attackValue);
    decay = readValue (decayValue);
    sustain = readValue (sustainValue);
    release = readValue (releaseValue);
    lengthSteps = lengthForIndex (Molv::truncateToIndex (readValue (lengthValue), 8));
    cutoff = readValue (cutoffValue);
    filterMode = readValue (filterModeValue);
    inputLevel = readValue (inputValue);
    outputLevel = readValue (outputValue);
    mix = readValue (mixValue);
    syncMode = readValue (syncValue);
    panAmount = readValue (panAmountValue);
    swingOn = readValue (swingModeValue) != 0.0f;
    swingAmount = readValue (swingAmountValue);

    // A target equal to the present one leaves the ramp as it is; a new one starts a two-step ramp
    // from wherever the value stands.
    smoothedAttack.setTargetValue (attack);
    smoothedDecay.setTargetValue (decay);
    smoothedSustain.setTargetValue (sustain);
    smoothedRelease.setTargetValue (release);
    smoothedCutoff.setTargetValue (cutoff);
    smoothedInput.setTargetValue (inputLevel);
    smoothedOutput.setTargetValue (outputLevel);
    smoothedMix.setTargetValue (mix);
    smoothedPanAmount.setTargetValue (panAmount);

    // Rate, sync mode, length and swing go out unsmoothed and change at once, while the envelope
    // values and pan amount ramp.
    sharedState->rate = rate;
    sharedState->syncMode = syncMode;
    sharedState->envelope.release = smoothedRelease.getNextValue();
    sharedState->envelope.sustain = smoothedSustain.getNextValue();
    sharedState->envelope.decay = smoothedDecay.getNextValue();
    sharedState->envelope.attack = smoothedAttack.getNextValue();
    sharedState->lengthSteps = lengthSteps;
    sharedState->panAmount = smoothedPanAmount.getNextValue();
    sharedState->swingAmount = swingAmount;
    sharedState->swingOn = swingOn;

    mixProportion.set (mixer, juce::jlimit (0.0f, 1.0f, smoothedMix.getNextValue()));
    setCutoff (smoothedCutoff.getNextValue());
    setFilterType();
}

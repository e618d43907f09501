/*
 * Turns the clock's published step into stereo panning. Construction builds one panner per step,
 * and prepare has to run before update because that is where each step looks up its parameter. For
 * each block, update picks the step and refreshes that panner alone, then process runs the audio
 * through the same one.
 */
#include "PanGateRow.h"

#include <utility>

namespace
{
    juce::StringArray makeStepNames()
    {
        juce::StringArray names;

        for (int n = 0; n < Molv::numSteps; ++n)
            names.add (juce::String (n));

        return names;
    }

    template <size_t... I>
    std::array<PanGateStep, sizeof... (I)> makeSteps (const juce::String& prefix, const juce::String& tag,
                                                      const juce::StringArray& names,
                                                      juce::AudioProcessorValueTreeState& state,
                                                      SequencerState* shared, std::index_sequence<I...>)
    {
        // A step can be neither copied nor moved, so each is constructed straight in its array
        // slot. The names must be filled by then, which is why stepNames is declared before steps.
        return { { PanGateStep (prefix, tag, names[(int) I], state, shared)... } };
    }
}

PanGateRow::PanGateRow (juce::AudioProcessorValueTreeState& state,
                        const juce::String& sequenceTag,
                        SequencerState* shared,
                        const juce::String& idPrefix)
    : parameterState (state),
      sharedState (shared),
      prefix (idPrefix),
      tag (sequenceTag),
      stepNames (makeStepNames()),
      steps (makeSteps (idPrefix, sequenceTag, stepNames, state, shared, std::make_index_sequence<Molv::numSteps>()))
{
}

PanGateRow::~PanGateRow() = default;

void PanGateRow::addPanStepParameters (Molv::ParameterList& parameters) const
{
    for (const auto& name : stepNames)
        parameters.push_back (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { prefix + tag + name, Molv::parameterVersionHint },
            tag + " Pan " + prefix + name,
            -1.0f, 1.0f, 0.0f));
}

void PanGateRow::prepare (float newSampleRate, float)
{
    sampleRate = newSampleRate;

    for (auto& step : steps)
        step.prepare (sampleRate);
}

void PanGateRow::update() noexcept
{
    currentStep = Molv::truncateToIndex ((float) sharedState->currentStep.get(), Molv::numSteps - 1);
    steps[(size_t) currentStep].update();
}

void PanGateRow::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    // A block that isn't stereo passes through unpanned; the panners are prepared for two
    // channels.
    if (block.getNumChannels() != 2)
        return;

    steps[(size_t) currentStep].panner.process (juce::dsp::ProcessContextReplacing<float> (block));
}

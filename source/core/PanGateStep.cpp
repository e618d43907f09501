/*
 * Keeps one step's panner in line with its parameter. prepare looks up the parameter and must come
 * before update, which reads through that pointer. The row calls update just for the step being
 * played.
 */
#include "PanGateStep.h"

PanGateStep::PanGateStep (const juce::String& idPrefix,
                          const juce::String& sequenceTag,
                          const juce::String& stepName,
                          juce::AudioProcessorValueTreeState& state,
                          SequencerState* shared)
    : name (stepName),
      prefix (idPrefix),
      tag (sequenceTag),
      parameterState (state),
      sharedState (shared)
{
}

PanGateStep::~PanGateStep() = default;

void PanGateStep::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    rawPan = parameterState.getRawParameterValue (getParameterId());

    const auto pan = rawPan->load();
    // With a one-step ramp, getNextValue lands on a new target at once, so the audible glide comes
    // from the panner's own gain ramps.
    smoothedPan.reset (1);
    smoothedPan.setCurrentAndTargetValue (pan);

    panner.prepare ({ (double) sampleRate, 512, 2 });
    panner.setRule (juce::dsp::PannerRule::sin3dB);
    pannerPan = juce::jlimit (-1.0f, 1.0f, pan);
    panner.setPan (pannerPan);
}

void PanGateStep::update() noexcept
{
    // A step pan of -0.8 at a pan amount of 0.5 gives -0.4.
    smoothedPan.setTargetValue (rawPan->load() * sharedState->panAmount);

    // The panner works out two sines for every new pan; an unchanged pan would
    // give it the targets it already has.
    const auto pan = juce::jlimit (-1.0f, 1.0f, smoothedPan.getNextValue());

    if (pan != pannerPan)
    {
        pannerPan = pan;
        panner.setPan (pan);
    }
}

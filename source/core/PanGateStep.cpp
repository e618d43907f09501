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
    smoothedPan.reset (1);
    smoothedPan.setCurrentAndTargetValue (pan);

    panner.prepare ({ (double) sampleRate, 512, 2 });
    panner.setRule (juce::dsp::PannerRule::sin3dB);
    panner.setPan (juce::jlimit (-1.0f, 1.0f, pan));
}

void PanGateStep::update() noexcept
{
    smoothedPan.setTargetValue (rawPan->load() * sharedState->panAmount);
    panner.setPan (juce::jlimit (-1.0f, 1.0f, smoothedPan.getNextValue()));
}

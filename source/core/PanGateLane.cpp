/*
 * Builds one sequence's row of pan steps; prefix must stay declared ahead of row, whose
 * construction reads it.
 */
#include "PanGateLane.h"

PanGateLane::PanGateLane (juce::AudioProcessorValueTreeState& state,
                          const juce::String& sequenceTag,
                          SequencerState* shared)
    : parameterState (state),
      sharedState (shared),
      prefix ("PAN_ROW"),
      tag (sequenceTag),
      row (state, sequenceTag, shared, prefix)
{
}

PanGateLane::~PanGateLane() = default;

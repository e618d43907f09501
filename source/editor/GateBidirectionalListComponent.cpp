/*
 * Wraps a single pan row for one sequence: it hands the row the state, help text and sequencer it
 * was given, and stretches it over its whole area.
 */
#include "GateBidirectionalListComponent.h"

namespace Brevant
{
    // The tag completes the row's parameter prefix: "S3" gives "PAN_ROWS3".
    GateBidirectionalListComponent::GateBidirectionalListComponent (juce::AudioProcessorValueTreeState& state,
                                                                    juce::String sequenceTag, juce::String* text,
                                                                    SequencerState* sequencer, juce::StringPairArray)
        : helpText (text),
          help (text, {}),
          row (state, text, sequencer, "PAN_ROW" + sequenceTag, {})
    {
        addAndMakeVisible (row);
    }

    GateBidirectionalListComponent::~GateBidirectionalListComponent() = default;

    void GateBidirectionalListComponent::mouseExit (const juce::MouseEvent&)
    {
        help.clear();
    }

    void GateBidirectionalListComponent::resized()
    {
        row.setBounds (getLocalBounds());
    }
}

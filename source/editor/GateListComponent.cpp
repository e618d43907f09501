/*
 * Fills its whole area with a single gate row and clears the help text when the mouse leaves.
 */
#include "GateListComponent.h"

namespace Brevant
{
    // Each step's parameter ID is this prefix plus the step name: tag "1" and step 5 give
    // "AMP_ROW15".
    GateListComponent::GateListComponent (juce::AudioProcessorValueTreeState& state, juce::String sequenceTag,
                                          juce::String* text, SequencerState* sequencer, juce::StringPairArray)
        : helpText (text),
          help (text, {}),
          row (state, text, sequencer, "AMP_ROW" + sequenceTag, {})
    {
        addAndMakeVisible (row);
    }

    GateListComponent::~GateListComponent() = default;

    void GateListComponent::mouseExit (const juce::MouseEvent&)
    {
        help.clear();
    }

    void GateListComponent::resized()
    {
        row.setBounds (getLocalBounds());
    }
}

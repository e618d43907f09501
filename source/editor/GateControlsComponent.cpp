#include "GateControlsComponent.h"

namespace Brevant
{
    GateControlsComponent::GateControlsComponent (juce::AudioProcessorValueTreeState& state, juce::String tag,
                                                  juce::String* text, SequencerState* sequencer,
                                                  juce::StringPairArray assets)
        : valueTreeState (state),
          skinAssets (std::move (assets)),
          sequenceTag (std::move (tag)),
          helpText (text),
          sequencerState (sequencer)
    {
    }

    GateControlsComponent::~GateControlsComponent() = default;
}

#include "ComponentModule.h"

namespace Brevant
{
    ComponentModule::ComponentModule (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                      SequencerState* sequencer, juce::StringPairArray assets)
        : skinAssets (std::move (assets)),
          sequencerState (sequencer),
          helpText (text),
          valueTreeState (state)
    {
    }

    ComponentModule::~ComponentModule() = default;
}

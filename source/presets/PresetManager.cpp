#include "PresetManager.h"

namespace Brevant::Service
{
    PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state)
        : valueTreeState (state)
    {
        valueTreeState.state.getOrCreateChildWithName ("preset_state", nullptr);
    }

    PresetManager::~PresetManager() = default;
}

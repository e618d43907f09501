#include "HeaderContainer.h"

namespace Brevant
{
    HeaderContainer::HeaderContainer (Service::PresetManager&, juce::AudioProcessorValueTreeState& state,
                                      juce::String* text, juce::StringPairArray assets)
        : valueTreeState (state),
          helpText (text),
          skinAssets (std::move (assets))
    {
    }

    HeaderContainer::~HeaderContainer() = default;
}

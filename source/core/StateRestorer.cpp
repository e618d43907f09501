#include "StateRestorer.h"

#include <cmath>

namespace
{
    const juce::Identifier paramType { "PARAM" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };

    juce::Array<juce::RangedAudioParameter*> parametersOf (const juce::AudioProcessorValueTreeState& state)
    {
        juce::Array<juce::RangedAudioParameter*> parameters;

        for (auto* parameter : state.processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                parameters.add (ranged);

        return parameters;
    }
}

juce::ValueTree StateRestorer::completeState (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState)
{
    auto tree = newState.createCopy();
    auto parameters = parametersOf (state);

    // Missing children are appended in the order the framework itself uses (by ID).
    std::sort (parameters.begin(), parameters.end(),
               [] (auto* a, auto* b) { return a->getParameterID().compare (b->getParameterID()) < 0; });

    for (auto* parameter : parameters)
    {
        const auto current = parameter->convertFrom0to1 (parameter->getValue());
        auto child = tree.getChildWithProperty (idProperty, parameter->getParameterID());

        if (! child.isValid() || ! child.hasType (paramType))
        {
            child = juce::ValueTree (paramType);
            child.setProperty (idProperty, parameter->getParameterID(), nullptr);
            child.setProperty (valueProperty, current, nullptr);
            tree.appendChild (child, nullptr);
            continue;
        }

        if (child.hasProperty (valueProperty) && ! std::isfinite ((double) child.getProperty (valueProperty)))
            child.setProperty (valueProperty, current, nullptr);
    }

    return tree;
}

void StateRestorer::replaceState (juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState)
{
    state.replaceState (completeState (state, newState));
}

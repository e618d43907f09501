/*
 * Rebuilds a restored tree around the processor's ranged parameters, then hands it to the
 * framework in one go. completeState works on a copy: it groups the children by ID, picks the one
 * to keep for each parameter, deletes its rivals and fills the gaps. Children whose ID belongs to
 * no such parameter are left alone.
 */
#include "StateRestorer.h"

#include <cmath>
#include <unordered_map>
#include <vector>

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

    bool hasUsableValue (const juce::ValueTree& child)
    {
        return child.hasType (paramType)
            && (! child.hasProperty (valueProperty) || std::isfinite ((double) child.getProperty (valueProperty)));
    }

    float fallbackValue (const juce::RangedAudioParameter& parameter)
    {
        // getValue is normalised to 0 to 1, while the tree stores values in the parameter's own
        // range.
        const auto current = parameter.convertFrom0to1 (parameter.getValue());

        if (std::isfinite (current))
            return current;

        return parameter.convertFrom0to1 (parameter.getDefaultValue());
    }
}

juce::ValueTree StateRestorer::completeState (const juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState)
{
    // ValueTree handles share their data, so without a copy the edits below would reach the
    // caller's tree.
    auto tree = newState.createCopy();
    auto parameters = parametersOf (state);

    // Missing children are appended in the order the framework itself uses (by ID).
    std::sort (parameters.begin(), parameters.end(),
               [] (auto* a, auto* b) { return a->getParameterID().compare (b->getParameterID()) < 0; });

    std::unordered_map<juce::String, std::vector<juce::ValueTree>> childrenById;

    // Collected before any removal, so deleting children later can't upset this loop. The vectors
    // hold handles to the tree's own nodes, in tree order.
    for (const auto& child : tree)
        if (child.hasProperty (idProperty))
            childrenById[child.getProperty (idProperty).toString()].push_back (child);

    for (auto* parameter : parameters)
    {
        const auto found = childrenById.find (parameter->getParameterID());
        juce::ValueTree kept;

        if (found != childrenById.end())
        {
            const auto& children = found->second;

            // Walks back from the last child: with values 0.2, 0.5 and NaN, the NaN is passed over
            // and 0.5 is kept.
            for (auto child = children.rbegin(); child != children.rend() && ! kept.isValid(); ++child)
                if (hasUsableValue (*child))
                    kept = *child;

            // Without a usable value, the last "PARAM" child stays in its place
            // and takes the fallback.
            for (auto child = children.rbegin(); child != children.rend() && ! kept.isValid(); ++child)
                if (child->hasType (paramType))
                {
                    kept = *child;
                    kept.setProperty (valueProperty, fallbackValue (*parameter), nullptr);
                }

            // The comparison is by node identity, so a duplicate with equal contents still goes.
            // With nothing kept, every child of this ID is removed and a new one is appended
            // below.
            for (const auto& child : children)
                if (child != kept)
                    tree.removeChild (child, nullptr);
        }

        if (! kept.isValid())
        {
            juce::ValueTree child (paramType);
            child.setProperty (idProperty, parameter->getParameterID(), nullptr);
            child.setProperty (valueProperty, fallbackValue (*parameter), nullptr);
            tree.appendChild (child, nullptr);
        }
    }

    return tree;
}

void StateRestorer::replaceState (juce::AudioProcessorValueTreeState& state, const juce::ValueTree& newState)
{
    state.replaceState (completeState (state, newState));
}

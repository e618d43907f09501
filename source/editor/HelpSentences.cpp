/*
 * Looks up help sentences by component ID and writes them through a pointer to a text owned
 * elsewhere. Both write and sentenceFor go through find, and every change to the text passes
 * through set.
 */
#include "HelpSentences.h"

namespace Brevant
{
    HelpSentences::HelpSentences (juce::String* text, std::initializer_list<Entry> table)
        : helpText (text),
          entries (table)
    {
    }

    void HelpSentences::describe (juce::Component& container, juce::Component& widget, const juce::String& componentId)
    {
        widget.setComponentID (componentId);
        widget.addMouseListener (&container, true);
    }

    const juce::String* HelpSentences::find (const juce::String& componentId) const
    {
        for (const auto& entry : entries)
            if (entry.first == componentId)
                return &entry.second;

        // A null result lets callers tell a missing ID from an entry whose sentence is empty.
        return nullptr;
    }

    juce::String HelpSentences::sentenceFor (const juce::String& componentId) const
    {
        const auto* sentence = find (componentId);
        return sentence != nullptr ? *sentence : juce::String();
    }

    bool HelpSentences::write (const juce::MouseEvent& event) const
    {
        if (event.eventComponent == nullptr)
            return false;

        const auto* sentence = find (event.eventComponent->getComponentID());

        if (sentence != nullptr)
            set (*sentence);

        // Reports the match itself, so it is true even when there is no help text to write to.
        return sentence != nullptr;
    }

    void HelpSentences::set (const juce::String& sentence) const
    {
        // With a null pointer the sentence is dropped silently.
        if (helpText != nullptr)
            *helpText = sentence;
    }
}

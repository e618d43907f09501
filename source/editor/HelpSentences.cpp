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

    juce::String HelpSentences::sentenceFor (const juce::String& componentId) const
    {
        for (const auto& entry : entries)
            if (entry.first == componentId)
                return entry.second;

        return {};
    }

    bool HelpSentences::write (const juce::MouseEvent& event) const
    {
        if (event.eventComponent == nullptr)
            return false;

        const auto id = event.eventComponent->getComponentID();

        for (const auto& entry : entries)
        {
            if (entry.first == id)
            {
                set (entry.second);
                return true;
            }
        }

        return false;
    }

    void HelpSentences::set (const juce::String& sentence) const
    {
        if (helpText != nullptr)
            *helpText = sentence;
    }
}

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace Brevant
{
    // How every container of the editor explains itself in the footer. A
    // described widget carries a component ID and reports its mouse events, and
    // those of its inner parts, to the container; the container looks the ID of
    // the event's component up in its own table of sentences and writes the
    // match into the editor's shared help text.
    class HelpSentences
    {
    public:
        using Entry = std::pair<juce::String, juce::String>;   // component ID, sentence

        HelpSentences (juce::String* helpText, std::initializer_list<Entry> entries);

        // Gives the widget its ID and makes the container hear the widget's mouse
        // events, including those of the widget's children.
        static void describe (juce::Component& container, juce::Component& widget, const juce::String& componentId);

        // Writes the first sentence, in table order, whose ID equals the ID of
        // the event's component; writes nothing when none does. True on a match.
        bool write (const juce::MouseEvent& event) const;

        // The sentence for a component ID, or an empty string.
        juce::String sentenceFor (const juce::String& componentId) const;

        // Replaces the help text (a value sentence, or "" when the mouse leaves).
        void set (const juce::String& sentence) const;
        void clear() const    { set ({}); }

        juce::String* getHelpText() const noexcept    { return helpText; }

    private:
        // The first sentence, in table order, for a component ID; null when none.
        const juce::String* find (const juce::String& componentId) const;

        juce::String* helpText;
        std::vector<Entry> entries;

        JUCE_DECLARE_NON_COPYABLE (HelpSentences)
    };
}

#pragma once

#include "WindowScreenshot.h"

namespace MolvWindowTests
{
    // The footer of an editor at scale 1 as it looks showing a sentence, drawn
    // here the way the editor draws it (the background picture, the black
    // frame, the label in the skin's font and colour), to compare screenshots
    // with. Reading the text back from pixels would need a text recogniser;
    // drawing the expected footer and comparing needs only the same fonts.
    class FooterSentence
    {
    public:
        // An image of the whole editor's size holding the stretched background
        // with the footer drawn over it.
        static juce::Image render (const juce::String& sentence, int editorWidth, int editorHeight);

        // The footer's place in an editor of that size, without the
        // framework's resizer corner at its right end.
        static juce::Rectangle<int> area (int editorWidth, int editorHeight);

        // How far the footer of a screenshot (of the whole editor) is from the
        // footer showing the sentence.
        static ImageDifference compare (const juce::Image& shot, const juce::String& sentence);

        // The footer of the screenshot shows the sentence: at most a few pixels
        // of anti-aliasing apart. An empty sentence is a footer with no text.
        static bool shows (const juce::Image& shot, const juce::String& sentence);
    };
}

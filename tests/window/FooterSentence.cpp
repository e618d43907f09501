/*
 * Draws the footer expected for a sentence and compares a screenshot's footer with it. shows calls
 * compare, which has render draw a full image at the shot's own size, then compares just the part
 * that area returns. Both take the footer's place from footerBounds, so the drawn and the compared
 * strip stay aligned.
 */
#include "FooterSentence.h"
#include "EditorFace.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace MolvWindowTests
{
    namespace
    {
        juce::Rectangle<int> footerBounds (int width, int height)
        {
            return { 0, juce::roundToInt ((float) height * 0.925f), width, juce::roundToInt ((float) height * 0.075f) };
        }
    }

    juce::Rectangle<int> FooterSentence::area (int width, int height)
    {
        // A fixed pixel width, not scaled with the editor.
        const auto corner = 18;   // the resizer corner, bottom right
        return footerBounds (width, height).withTrimmedRight (corner);
    }

    juce::Image FooterSentence::render (const juce::String& sentence, int width, int height)
    {
        auto image = WindowScreenshot::stretched (EditorFace::background(), width, height);
        const auto footer = footerBounds (width, height);

        juce::Graphics g (image);
        g.reduceClipRegion (footer);
        // The clip is set first, in image coordinates; from here on, drawing is relative to the
        // footer's corner.
        g.setOrigin (footer.getPosition());

        g.setColour (juce::Colours::black);
        g.drawRect (footer.withZeroOrigin().toFloat(), 1.0f);

        juce::Label label;
        label.setColour (juce::Label::textColourId, juce::Colour (0xbfffffffu));
        // The height is cut to whole pixels: a footer 38 high gives 30.4, so 30.
        label.setFont (juce::Font (EditorFace::skinFontFamily(), (float) (int) ((float) footer.getHeight() * 0.8f), juce::Font::plain));
        label.setBounds (10, -2, footer.getWidth(), footer.getHeight());
        label.setText (sentence, juce::dontSendNotification);

        // Origins add up, and the label paints from its own zero point, so its offset is applied
        // here. The clip cuts what reaches past the footer.
        g.setOrigin (label.getPosition());
        label.paintEntireComponent (g, false);
        return image;
    }

    ImageDifference FooterSentence::compare (const juce::Image& shot, const juce::String& sentence)
    {
        const auto expected = render (sentence, shot.getWidth(), shot.getHeight());
        return WindowScreenshot::compare (shot, expected, area (shot.getWidth(), shot.getHeight()), 24);
    }

    // Validity is tested first, so an invalid shot gives false without anything being rendered.
    bool FooterSentence::shows (const juce::Image& shot, const juce::String& sentence)
    {
        // A full stop more or less is some 1e-3 of the footer.
        return shot.isValid() && compare (shot, sentence).fractionDifferent() < 1.0e-4;
    }
}

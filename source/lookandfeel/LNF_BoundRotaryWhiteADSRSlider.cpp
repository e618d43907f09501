#include "LNF_BoundRotaryWhiteADSRSlider.h"
#include "MolvImages.h"
#include "RotaryThumb.h"
#include "SkinFonts.h"
#include "SkinImage.h"

#include <cmath>

namespace Brevant
{
    LNF_BoundRotaryWhiteADSRSlider::LNF_BoundRotaryWhiteADSRSlider() = default;
    LNF_BoundRotaryWhiteADSRSlider::~LNF_BoundRotaryWhiteADSRSlider() = default;

    void LNF_BoundRotaryWhiteADSRSlider::styleEditor (juce::TextEditor& editor)
    {
        editor.setCaretVisible (false);
        editor.setInputRestrictions (7, "0123456789.");
        editor.setJustification (juce::Justification::centred);

        // Re-applying the font repaints the editor, so it is applied only when it
        // changes; otherwise the open editor would repaint itself without end.
        const auto font = SkinFonts::arial (0.8f * static_cast<float> (editor.getHeight()), juce::Font::plain);

        if (editor.getFont() != font)
        {
            editor.setFont (font);
            editor.applyFontToAllText (font);
        }
    }

    void LNF_BoundRotaryWhiteADSRSlider::fillTextEditorBackground (juce::Graphics& g, int width, int height,
                                                                   juce::TextEditor& editor)
    {
        styleEditor (editor);
        g.setColour (juce::Colours::black);
        g.fillRect (0, 0, width, height);
    }

    void LNF_BoundRotaryWhiteADSRSlider::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor& editor)
    {
        styleEditor (editor);
    }

    juce::CaretComponent* LNF_BoundRotaryWhiteADSRSlider::createCaretComponent (juce::Component* keyFocusOwner)
    {
        if (keyFocusOwner != nullptr)
            keyFocusOwner->setColour (juce::CaretComponent::caretColourId, juce::Colours::black);

        return new juce::CaretComponent (keyFocusOwner);
    }

    juce::String LNF_BoundRotaryWhiteADSRSlider::valueBoxText (const juce::String& labelText)
    {
        const auto value = static_cast<float> (labelText.getDoubleValue());

        // Adding 0 turns a negative zero into a plain one, which would print as "-0".
        const auto cut = std::trunc (static_cast<double> (value) * 1000.0) / 1000.0 + 0.0;
        return juce::String (cut);
    }

    void LNF_BoundRotaryWhiteADSRSlider::drawValueBox (juce::Graphics& g, juce::Label& label, bool mouseOver)
    {
        g.setColour (mouseOver ? juce::Colour (0x4c404040) : juce::Colour (0x99202020));
        g.setFont (SkinFonts::arial (0.7f * static_cast<float> (label.getHeight()), juce::Font::plain));

        // The area reaches below the label, setting the text a little low.
        g.drawText (valueBoxText (label.getText()),
                    juce::Rectangle<int> (0, static_cast<int> (0.2 * label.getHeight()), label.getWidth(), label.getHeight()),
                    juce::Justification::centred, true);
    }

    void LNF_BoundRotaryWhiteADSRSlider::drawLabel (juce::Graphics& g, juce::Label& label)
    {
        drawValueBox (g, label, label.isMouseOver (false));
    }

    void LNF_BoundRotaryWhiteADSRSlider::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                           float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                                           juce::Slider&)
    {
        RotaryThumb::draw (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, 0.2675f,
                           MOLV_SKIN_IMAGE (Molv_SliderThumbs_Black_png).decode());
    }

    juce::Label* LNF_BoundRotaryWhiteADSRSlider::createSliderTextBox (juce::Slider& slider)
    {
        auto* label = new juce::Label ({}, {});
        label->setJustificationType (juce::Justification::centred);

        // Editing opens on a double-click; losing the focus keeps the typed text.
        label->setEditable (false, true, false);

        // The editor is styled on every paint, but keys can reach it before its
        // first paint (a host whose message thread is busy for a moment): the
        // restrictions must hold from the first key.
        label->onEditorShow = [label]
        {
            if (auto* editor = label->getCurrentTextEditor())
                styleEditor (*editor);
        };

        // The font the text editor starts with; drawLabel draws with its own.
        label->setFont (SkinFonts::arial (static_cast<float> (slider.getHeight()), juce::Font::bold));
        return label;
    }

    juce::Slider::SliderLayout LNF_BoundRotaryWhiteADSRSlider::getSliderLayout (juce::Slider& slider)
    {
        // The owner's text box size is not consulted; the box overlaps the knob's
        // lowest 0.025 of the height.
        const auto width = slider.getWidth();
        const auto height = static_cast<double> (slider.getHeight());

        juce::Slider::SliderLayout layout;
        layout.sliderBounds = { 0, 0, width, juce::roundToInt (0.7 * height) };
        layout.textBoxBounds = { 0, juce::roundToInt (0.675 * height), width, juce::roundToInt (0.3 * height) };
        return layout;
    }
}

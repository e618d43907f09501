#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // The ATTACK, DECAY, SUSTAIN and RELEASE knobs: the knob with its value box
    // underneath, the value box's text, and the black text editor that opens in it
    // on a double-click, which accepts only digits and the decimal point.
    // The value box and its editor have no look-and-feel of their own, so they
    // reach this object through the slider.
    class LNF_BoundRotaryWhiteADSRSlider : public juce::LookAndFeel_V4
    {
    public:
        LNF_BoundRotaryWhiteADSRSlider();
        ~LNF_BoundRotaryWhiteADSRSlider() override;

        void fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        void drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor) override;
        juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

        void drawLabel (juce::Graphics& g, juce::Label& label) override;

        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                               float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                               juce::Slider& slider) override;
        juce::Label* createSliderTextBox (juce::Slider& slider) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider& slider) override;

        // The value box as drawLabel draws it, with the mouse state given rather
        // than read from the label.
        static void drawValueBox (juce::Graphics& g, juce::Label& label, bool mouseOver);

        // The value box's text: the label's text read as a number (0 when it is
        // none) and cut to three decimals toward zero.
        static juce::String valueBoxText (const juce::String& labelText);

    private:
        static void styleEditor (juce::TextEditor& editor);

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_BoundRotaryWhiteADSRSlider)
    };
}

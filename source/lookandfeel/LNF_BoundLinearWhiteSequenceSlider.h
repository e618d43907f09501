/*
 * Replaces JUCE's linear slider drawing with full-size pictures, leaving the rest of
 * LookAndFeel_V4 as it is.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // The sequence selector: one of eight tab strips, chosen by the value.
    class LNF_BoundLinearWhiteSequenceSlider : public juce::LookAndFeel_V4
    {
    public:
        LNF_BoundLinearWhiteSequenceSlider();
        ~LNF_BoundLinearWhiteSequenceSlider() override;

        // JUCE calls this for linear styles only; a rotary slider goes to drawRotarySlider and
        // would not get the pictures.
        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                               float sliderPos, float minSliderPos, float maxSliderPos,
                               juce::Slider::SliderStyle style, juce::Slider& slider) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_BoundLinearWhiteSequenceSlider)
    };
}

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // The plain knobs: a coloured thumb, or a grey one for a disabled knob. The
    // three coloured thumbs are decoded once per object rather than on each paint.
    class LNF_WhiteSliderGeneric : public juce::LookAndFeel_V4
    {
    public:
        LNF_WhiteSliderGeneric();
        ~LNF_WhiteSliderGeneric() override;

        void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                               float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                               juce::Slider& slider) override;

        // 0 light grey, 1 blue, any other value red.
        int thumbColourIndex = 0;
        // Added to 0.25 to give the thumb's width as a fraction of the knob's diameter.
        float thumbWidthAdjust = 0.0f;

    private:
        juce::Image lightGreyThumb;
        juce::Image blueThumb;
        juce::Image redThumb;

    public:
        // Non-zero: the grey thumb whatever the colour index.
        int disabledLook = 0;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteSliderGeneric)
    };
}

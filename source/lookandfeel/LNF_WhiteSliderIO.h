#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // The header's INPUT and OUTPUT sliders: a groove revealed from the left up to
    // a round thumb placed by the value.
    class LNF_WhiteSliderIO : public juce::LookAndFeel_V4
    {
    public:
        LNF_WhiteSliderIO();
        ~LNF_WhiteSliderIO() override;

        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                               float sliderPos, float minSliderPos, float maxSliderPos,
                               juce::Slider::SliderStyle style, juce::Slider& slider) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteSliderIO)
    };
}

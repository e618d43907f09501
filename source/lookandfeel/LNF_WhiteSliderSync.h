#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // A controls panel's SYNC switch: one of four pictures, chosen by the value.
    class LNF_WhiteSliderSync : public juce::LookAndFeel_V4
    {
    public:
        LNF_WhiteSliderSync();
        ~LNF_WhiteSliderSync() override;

        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                               float sliderPos, float minSliderPos, float maxSliderPos,
                               juce::Slider::SliderStyle style, juce::Slider& slider) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteSliderSync)
    };
}

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // One pan step: a slot with a thumb whose top edge follows the slider position,
    // greyed while the step lies beyond the sequence's length.
    class LNF_WhiteSliderPan : public juce::LookAndFeel_V4
    {
    public:
        LNF_WhiteSliderPan();
        ~LNF_WhiteSliderPan() override;

        void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                               float sliderPos, float minSliderPos, float maxSliderPos,
                               juce::Slider::SliderStyle style, juce::Slider& slider) override;

        // Written by the pan row: true for a step at or beyond the sequence's length.
        bool disabledLook = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LNF_WhiteSliderPan)
    };
}

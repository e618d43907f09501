/*
 * Draws a vertical slider as a slot picture with a thumb picture over it. When disabledLook is
 * set, the slot and a greyed thumb are painted again over the first pair.
 */
#include "LNF_WhiteSliderPan.h"
#include "MolvImages.h"
#include "SkinImage.h"

namespace Brevant
{
    LNF_WhiteSliderPan::LNF_WhiteSliderPan() = default;
    LNF_WhiteSliderPan::~LNF_WhiteSliderPan() = default;

    // The thumb is as wide as the track and 0.8 of that in height: a width of 20 gives 16. With y
    // at 2 and sliderPos at 10 its top edge lies at 8.
    void LNF_WhiteSliderPan::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int,
                                               float sliderPos, float, float, juce::Slider::SliderStyle,
                                               juce::Slider& slider)
    {
        // Decoded once up front because a disabled step draws it twice.
        const auto background = MOLV_SKIN_IMAGE (Molv_PanSlider_Background_png).decode();
        const juce::Rectangle<float> track (static_cast<float> (x), static_cast<float> (slider.getY()),
                                            static_cast<float> (width), static_cast<float> (slider.getHeight()));

        // The thumb's top edge follows the position (+1 at the top of the track).
        const juce::Rectangle<float> thumb (0.0f, sliderPos - static_cast<float> (y),
                                            static_cast<float> (width), 0.8f * static_cast<float> (width));

        SkinImage::drawStretched (g, background, track);
        MOLV_SKIN_IMAGE (Molv_PanSlider_Thumb_png).drawStretched (g, thumb);

        if (disabledLook)
        {
            // Covers the normal thumb before the greyed one goes on top.
            SkinImage::drawStretched (g, background, track);
            // Uses the same rectangle as the normal thumb, so greying a step does not move it.
            MOLV_SKIN_IMAGE (Molv_PanSlider_Thumb_Disabled_png).drawStretched (g, thumb);
        }
    }
}

/*
 * Chooses a knob's thumb picture from disabledLook and thumbColourIndex, then leaves the geometry
 * and drawing to RotaryThumb. The fields are read at each paint, so a change shows at the next
 * repaint.
 */
#include "LNF_WhiteSliderGeneric.h"
#include "MolvImages.h"
#include "RotaryThumb.h"
#include "SkinImage.h"

namespace Brevant
{
    // A picture that does not decode stays an invalid image here, and its knob then draws nothing.
    LNF_WhiteSliderGeneric::LNF_WhiteSliderGeneric()
        : lightGreyThumb (MOLV_SKIN_IMAGE (Molv_SliderThumbs_LightGrey_png).decode()),
          blueThumb (MOLV_SKIN_IMAGE (Molv_SliderThumbs_Blue_png).decode()),
          redThumb (MOLV_SKIN_IMAGE (Molv_SliderThumbs_Red_png).decode())
    {
    }

    LNF_WhiteSliderGeneric::~LNF_WhiteSliderGeneric() = default;

    void LNF_WhiteSliderGeneric::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                                   float sliderPos, float rotaryStartAngle, float rotaryEndAngle,
                                                   juce::Slider&)
    {
        const auto picture = disabledLook != 0 ? MOLV_SKIN_IMAGE (Molv_SliderThumbs_Disabled_png).decode()
                           : thumbColourIndex == 0 ? lightGreyThumb
                           : thumbColourIndex == 1 ? blueThumb
                           : redThumb;

        // With thumbWidthAdjust at 0.05 and a radius of 40, the thumb is 0.3 x 80 = 24 wide.
        RotaryThumb::draw (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle,
                           thumbWidthAdjust + 0.25f, picture);
    }
}

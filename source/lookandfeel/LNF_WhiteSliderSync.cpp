/*
 * Shows a slider as one whole picture selected by its value, with no separate track or thumb. The
 * positions JUCE passes in are ignored; the value is read from the slider itself.
 */
#include "LNF_WhiteSliderSync.h"
#include "MolvImages.h"
#include "SkinImage.h"

namespace Brevant
{
    LNF_WhiteSliderSync::LNF_WhiteSliderSync() = default;
    LNF_WhiteSliderSync::~LNF_WhiteSliderSync() = default;

    void LNF_WhiteSliderSync::drawLinearSlider (juce::Graphics& g, int, int, int width, int,
                                                float, float, float, juce::Slider::SliderStyle,
                                                juce::Slider& slider)
    {
        // The order here is the mapping from value to picture: 0 shows the first, 3 the fourth.
        const SkinImage pictures[] = { MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_01_png),
                                       MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_02_png),
                                       MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_03_png),
                                       MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_04_png) };

        // Only the exact choice indexes have a picture.
        const auto value = slider.getValue();

        // The bound must match the array's length. A value of 1.5 or 4 equals no index, so nothing
        // is painted.
        for (int i = 0; i < 4; ++i)
            if (value == static_cast<double> (i))
                pictures[i].drawStretched (g, { 0.0f, 0.0f, static_cast<float> (width),
                                                static_cast<float> (slider.getHeight()) });
    }
}

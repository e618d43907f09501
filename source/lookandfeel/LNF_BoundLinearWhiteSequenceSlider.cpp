/*
 * Paints a slider as a single whole picture selected by its value, stretched over the slider's
 * local bounds. The position, style and area arguments that JUCE passes are ignored, so no track
 * or thumb is drawn.
 */
#include "LNF_BoundLinearWhiteSequenceSlider.h"
#include "MolvImages.h"
#include "SkinImage.h"

namespace Brevant
{
    LNF_BoundLinearWhiteSequenceSlider::LNF_BoundLinearWhiteSequenceSlider() = default;
    LNF_BoundLinearWhiteSequenceSlider::~LNF_BoundLinearWhiteSequenceSlider() = default;

    void LNF_BoundLinearWhiteSequenceSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int,
                                                               float, float, float, juce::Slider::SliderStyle,
                                                               juce::Slider& slider)
    {
        // The order is the mapping: index i holds the picture numbered i + 1, so value 3 shows
        // Molv_SequenceSlider_04_png.
        const SkinImage pictures[] = { MOLV_SKIN_IMAGE (Molv_SequenceSlider_01_png),
                                       MOLV_SKIN_IMAGE (Molv_SequenceSlider_02_png),
                                       MOLV_SKIN_IMAGE (Molv_SequenceSlider_03_png),
                                       MOLV_SKIN_IMAGE (Molv_SequenceSlider_04_png),
                                       MOLV_SKIN_IMAGE (Molv_SequenceSlider_05_png),
                                       MOLV_SKIN_IMAGE (Molv_SequenceSlider_06_png),
                                       MOLV_SKIN_IMAGE (Molv_SequenceSlider_07_png),
                                       MOLV_SKIN_IMAGE (Molv_SequenceSlider_08_png) };

        // Only the exact sequence indexes have a picture.
        const auto value = slider.getValue();

        // The bound must match the length of pictures. Whole numbers this small are exact as
        // doubles, so == is reliable, and at most one index matches; 2.5 or 8 matches none and
        // leaves the slider unpainted.
        for (int i = 0; i < 8; ++i)
            if (value == static_cast<double> (i))
                pictures[i].drawStretched (g, slider.getLocalBounds().toFloat());
    }
}

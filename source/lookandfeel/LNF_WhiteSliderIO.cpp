#include "LNF_WhiteSliderIO.h"
#include "MolvImages.h"
#include "SkinImage.h"

namespace Brevant
{
    LNF_WhiteSliderIO::LNF_WhiteSliderIO() = default;
    LNF_WhiteSliderIO::~LNF_WhiteSliderIO() = default;

    void LNF_WhiteSliderIO::drawLinearSlider (juce::Graphics& g, int x, int, int width, int,
                                              float, float minSliderPos, float, juce::Slider::SliderStyle,
                                              juce::Slider& slider)
    {
        const auto v = slider.getValue();
        const auto h = static_cast<double> (slider.getHeight());
        const auto w = static_cast<double> (width);
        const auto left = static_cast<double> (x);
        const auto m = static_cast<double> (minSliderPos);

        // Over the value range 0 to 1 the thumb travels 0.85 of the track width.
        const auto t = w * v * 0.85 - m - left;

        // Both pictures reach above and below the component; its bounds cut them.
        {
            juce::Graphics::ScopedSaveState state (g);

            // The clip's right edge moves with the value, revealing the groove up to the thumb.
            g.reduceClipRegion (juce::roundToInt (-0.5 * m), juce::roundToInt (-0.5125 * h),
                                juce::roundToInt (1.5 * h + t), juce::roundToInt (1.75 * h));

            MOLV_SKIN_IMAGE (Molv_IOBackdrop_png)
                .drawStretched (g, juce::Rectangle<double> (-0.5 * m, -0.5125 * h, 0.5 * h + w - m - left, 1.75 * h).toFloat());
        }

        MOLV_SKIN_IMAGE (Molv_IOThumb_png)
            .drawStretched (g, juce::Rectangle<double> (0.5 * h + t, -0.5 * h, 2.0 * h, 2.0 * h).toFloat());
    }
}

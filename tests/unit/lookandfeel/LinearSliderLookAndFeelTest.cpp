/*
 * Checks slider look-and-feels that paint skin pictures for the track and thumb. SliderFixture
 * prepares a real juce::Slider; drawLinear renders one drawLinearSlider call for pixel comparison,
 * and recordLinear keeps the draw calls so that their order, clip and target can be read. Both
 * helpers call the look directly with an area and positions chosen by the test, which need not
 * agree with the slider's own layout. Only the last test goes through the slider's paint.
 */
#include "LookAndFeelTestSupport.h"

#include "lookandfeel/LNF_BoundLinearWhiteSequenceSlider.h"
#include "lookandfeel/LNF_WhiteSliderIO.h"
#include "lookandfeel/LNF_WhiteSliderPan.h"
#include "lookandfeel/LNF_WhiteSliderSync.h"

#include "MolvImages.h"

#include <gtest/gtest.h>

using namespace LookAndFeelTests;

namespace
{
    struct SliderFixture
    {
        juce::Slider slider;

        SliderFixture (int width, int height, double minimum, double maximum, double interval, double value,
                       juce::Slider::SliderStyle style = juce::Slider::LinearVertical)
        {
            slider.setSliderStyle (style);
            slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
            // The range has to come before the value, because setValue limits to the current
            // range: -1 would not survive JUCE's default of 0 to 10. An interval of 0 leaves
            // values unsnapped.
            slider.setRange (minimum, maximum, interval);
            slider.setValue (value, juce::dontSendNotification);
            slider.setBounds (0, 0, width, height);
        }
    };

    // The image size is separate from the track area, so a test can show which of the two a look
    // follows. The last position argument is fixed at 0.
    juce::Image drawLinear (juce::LookAndFeel& lookAndFeel, juce::Slider& slider, int imageWidth, int imageHeight,
                            int x, int y, int width, int height, float sliderPos = 0.0f, float minSliderPos = 0.0f)
    {
        return render (imageWidth, imageHeight, [&] (juce::Graphics& g)
        {
            lookAndFeel.drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, 0.0f,
                                          slider.getSliderStyle(), slider);
        });
    }

    RecordingContext recordLinear (juce::LookAndFeel& lookAndFeel, juce::Slider& slider,
                                   int x, int y, int width, int height, float sliderPos, float minSliderPos)
    {
        RecordingContext recorder;
        juce::Graphics g (recorder);
        lookAndFeel.drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, 0.0f,
                                      slider.getSliderStyle(), slider);
        return recorder;
    }
}

TEST (LinearSliderLookAndFeel, SyncShowsOnePicturePerChoiceOverTheWidthArgumentAndFullHeight)
{
    Brevant::LNF_WhiteSliderSync lookAndFeel;
    // Indexed by slider value, so value 0 belongs to picture 01 and value 3 to picture 04.
    const Brevant::SkinImage pictures[] = { MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_01_png),
                                            MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_02_png),
                                            MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_03_png),
                                            MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_04_png) };

    for (int value = 0; value < 4; ++value)
    {
        SCOPED_TRACE (value);
        SliderFixture fixture (40, 90, 0.0, 3.0, 1.0, value);

        // The track area is smaller than the component; only its width is used.
        const auto drawn = drawLinear (lookAndFeel, fixture.slider, 40, 90, 5, 10, 30, 70);
        // The picture takes its width of 30 from the argument but starts at x = 0, not 5, and
        // covers the component's height of 90, not 70.
        EXPECT_EQ (countDifferentPixels (drawn, renderReference (40, 90, pictures[value], { 0.0f, 0.0f, 30.0f, 90.0f })), 0);
    }
}

TEST (LinearSliderLookAndFeel, SyncAndSequenceDrawNothingForOtherValues)
{
    Brevant::LNF_WhiteSliderSync sync;
    Brevant::LNF_BoundLinearWhiteSequenceSlider sequence;

    // -1 and 4 lie just outside the choices and 1.5 between two of them. The wide range and the
    // zero interval of the fixture keep the slider from clamping or snapping them to a valid
    // choice.
    for (const auto value : { -1.0, 1.5, 4.0 })
    {
        SCOPED_TRACE (value);
        SliderFixture fixture (40, 90, -10.0, 10.0, 0.0, value);
        EXPECT_TRUE (isBlank (drawLinear (sync, fixture.slider, 40, 90, 0, 0, 40, 90)));
    }

    // 6.999 shows that values are neither rounded up to 7 nor cut down to 6; only exact whole
    // numbers have a strip.
    for (const auto value : { -1.0, 0.5, 6.999, 8.0 })
    {
        SCOPED_TRACE (value);
        SliderFixture fixture (200, 20, -10.0, 10.0, 0.0, value, juce::Slider::LinearHorizontal);
        EXPECT_TRUE (isBlank (drawLinear (sequence, fixture.slider, 200, 20, 0, 0, 200, 20)));
    }
}

TEST (LinearSliderLookAndFeel, SequenceShowsOneTabStripPerValueOverTheWholeComponent)
{
    Brevant::LNF_BoundLinearWhiteSequenceSlider lookAndFeel;
    const Brevant::SkinImage strips[] = { MOLV_SKIN_IMAGE (Molv_SequenceSlider_01_png),
                                          MOLV_SKIN_IMAGE (Molv_SequenceSlider_02_png),
                                          MOLV_SKIN_IMAGE (Molv_SequenceSlider_03_png),
                                          MOLV_SKIN_IMAGE (Molv_SequenceSlider_04_png),
                                          MOLV_SKIN_IMAGE (Molv_SequenceSlider_05_png),
                                          MOLV_SKIN_IMAGE (Molv_SequenceSlider_06_png),
                                          MOLV_SKIN_IMAGE (Molv_SequenceSlider_07_png),
                                          MOLV_SKIN_IMAGE (Molv_SequenceSlider_08_png) };

    for (int value = 0; value < 8; ++value)
    {
        SCOPED_TRACE (value);
        SliderFixture fixture (480, 22, 0.0, 7.0, 1.0, value, juce::Slider::LinearHorizontal);
        // Position and size of the track area differ from the component on purpose. Unlike the
        // sync slider, this look ignores the width argument too.
        const auto drawn = drawLinear (lookAndFeel, fixture.slider, 480, 22, 12, 3, 400, 10);
        EXPECT_EQ (countDifferentPixels (drawn, renderReference (480, 22, strips[value], { 0.0f, 0.0f, 480.0f, 22.0f })), 0);
    }
}

TEST (LinearSliderLookAndFeel, InputOutputClipsTheGrooveAtTheThumb)
{
    // x = 10, width = 180, minSliderPos = 10, component height 20.
    struct IOCase { double value; juce::Rectangle<int> clip; juce::Rectangle<float> thumb; };

    // The thumb's left edge travels 153 pixels, from -10 to 143: at 0.6 it is -10 + 91.8 = 81.8.
    // The clip width is that edge plus 20, so 101.8 becomes 102, and the ends give 10 and 163.
    const IOCase cases[] {
        { 0.6, { -5, -10, 102, 35 }, { 81.8f, -10.0f, 40.0f, 40.0f } },
        { 0.0, { -5, -10, 10, 35 },  { -10.0f, -10.0f, 40.0f, 40.0f } },
        { 1.0, { -5, -10, 163, 35 }, { 143.0f, -10.0f, 40.0f, 40.0f } },
    };

    Brevant::LNF_WhiteSliderIO lookAndFeel;
    const auto backdrop = MOLV_SKIN_IMAGE (Molv_IOBackdrop_png).decode();
    const auto thumb = MOLV_SKIN_IMAGE (Molv_IOThumb_png).decode();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        SliderFixture fixture (200, 20, 0.0, 1.0, 0.0, c.value, juce::Slider::LinearHorizontal);
        // sliderPos is 0 in each case, so the thumb can only get its place from the slider's
        // value.
        const auto recorder = recordLinear (lookAndFeel, fixture.slider, 10, 0, 180, 20, 0.0f, 10.0f);

        // The restore has to come before the second image, or the thumb would be cut off where the
        // groove ends.
        EXPECT_EQ (recorder.events, (std::vector<juce::String> { "save", "clip", "image", "restore", "image" }));
        ASSERT_EQ (recorder.images.size(), 2u);
        ASSERT_EQ (recorder.clips.size(), 1u);
        EXPECT_EQ (recorder.clips[0], c.clip);

        EXPECT_TRUE (samePixels (recorder.images[0].image, backdrop));
        // The backdrop keeps one place and size for all values; only the clip decides how much of
        // it shows.
        EXPECT_TRUE (nearlyEqual (recorder.images[0].target(), { -5.0f, -10.25f, 170.0f, 35.0f }));
        EXPECT_EQ (recorder.images[0].clip, std::optional<juce::Rectangle<int>> (c.clip));

        EXPECT_TRUE (samePixels (recorder.images[1].image, thumb));
        EXPECT_TRUE (nearlyEqual (recorder.images[1].target(), c.thumb)) << recorder.images[1].target();
        EXPECT_FALSE (recorder.images[1].clip.has_value());
    }
}

TEST (LinearSliderLookAndFeel, PanDrawsTrackAndThumbAndCoversTheThumbWhenDisabled)
{
    const auto background = MOLV_SKIN_IMAGE (Molv_PanSlider_Background_png).decode();
    const auto thumb = MOLV_SKIN_IMAGE (Molv_PanSlider_Thumb_png).decode();
    const auto disabledThumb = MOLV_SKIN_IMAGE (Molv_PanSlider_Thumb_Disabled_png).decode();

    for (const auto disabled : { false, true })
    {
        SCOPED_TRACE (disabled);
        Brevant::LNF_WhiteSliderPan lookAndFeel;
        EXPECT_FALSE (lookAndFeel.disabledLook);
        lookAndFeel.disabledLook = disabled;

        SliderFixture fixture (26, 119, -1.0, 1.0, 0.0, 0.25);
        // The position argument of 45 places the thumb here, in contrast to the input/output
        // slider.
        const auto recorder = recordLinear (lookAndFeel, fixture.slider, 2, 5, 22, 109, 45.0f, 0.0f);

        const juce::Rectangle<float> track (2.0f, 0.0f, 22.0f, 119.0f);
        // The top edge is the position less the area's y, 45 - 5 = 40, and the height is 0.8 of
        // the width, 22 x 0.8 = 17.6. The x argument moves the track but not the thumb.
        const juce::Rectangle<float> thumbArea (0.0f, 40.0f, 22.0f, 17.6f);

        ASSERT_EQ (recorder.images.size(), disabled ? 4u : 2u);
        EXPECT_TRUE (samePixels (recorder.images[0].image, background));
        EXPECT_TRUE (nearlyEqual (recorder.images[0].target(), track));
        EXPECT_TRUE (samePixels (recorder.images[1].image, thumb));
        EXPECT_TRUE (nearlyEqual (recorder.images[1].target(), thumbArea)) << recorder.images[1].target();

        // The normal pair is drawn first in either case. Painting the track again hides the normal
        // thumb, so it cannot show around or through the disabled one.
        if (disabled)
        {
            EXPECT_TRUE (samePixels (recorder.images[2].image, background));
            EXPECT_TRUE (nearlyEqual (recorder.images[2].target(), track));
            EXPECT_TRUE (samePixels (recorder.images[3].image, disabledThumb));
            EXPECT_TRUE (nearlyEqual (recorder.images[3].target(), thumbArea));
        }
    }
}

TEST (LinearSliderLookAndFeel, PanThumbTopEdgeFollowsThePositionInARealSlider)
{
    // Through the slider's own paint: +1 lies at the top of the track, -1 at its bottom.
    Brevant::LNF_WhiteSliderPan lookAndFeel;

    for (const auto value : { 1.0, -1.0 })
    {
        SCOPED_TRACE (value);
        SliderFixture fixture (26, 119, -1.0, 1.0, 0.0, value);
        fixture.slider.setLookAndFeel (&lookAndFeel);

        RecordingContext recorder;
        {
            juce::Graphics g (recorder);
            fixture.slider.paintEntireComponent (g, true);
        }

        ASSERT_EQ (recorder.images.size(), 2u);
        // Asking the look for its layout keeps the expected bottom position tied to the track
        // height it really uses.
        const auto track = lookAndFeel.getSliderLayout (fixture.slider).sliderBounds;
        const auto thumbArea = recorder.images[1].target();

        EXPECT_FLOAT_EQ (thumbArea.getWidth(), 26.0f);
        // 26 x 0.8, compared with a tolerance because the product is not exact in float.
        EXPECT_NEAR (thumbArea.getHeight(), 20.8, 1.0e-4);
        // At +1 the position equals the track's top, which leaves 0. At -1 it is the track's
        // bottom, so the thumb's top edge, not its centre, lands one track height down.
        EXPECT_FLOAT_EQ (thumbArea.getY(), value > 0 ? 0.0f : (float) track.getHeight());

        // The slider ends with each round while the look lives on, so the link is dropped here.
        fixture.slider.setLookAndFeel (nullptr);
    }
}

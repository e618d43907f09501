/*
 * Checks the embedded skin pictures from both sides: bad bytes must decode to an invalid image and
 * leave the target blank, while the real pictures must decode, keep their transparency and be told
 * apart. families() is the table behind the last two tests, one walking its entries singly and the
 * other comparing them in pairs. Drawing is observed either by rendering into a 20 by 20 image and
 * looking for blankness, or through a recording context that keeps the image and its target. The
 * tests share no changing state, so their order does not matter.
 */
#include "LookAndFeelTestSupport.h"

#include "MolvImages.h"

#include <gtest/gtest.h>

using namespace LookAndFeelTests;

namespace
{
    // A group of pictures that must differ from one another; the name serves only to label
    // failures.
    struct Family
    {
        const char* name;
        std::vector<Brevant::SkinImage> pictures;
    };

    // A picture added to a group here is covered by both the decoding and the difference test. A
    // picture may stand in two groups: the two Reverse groups share Off and On, so together they
    // check five of the six pairs of those four pictures.
    std::vector<Family> families()
    {
        return {
            { "AmpButton", { MOLV_SKIN_IMAGE (Molv_AmpButton_Off_png), MOLV_SKIN_IMAGE (Molv_AmpButton_Off_MouseOver_png),
                             MOLV_SKIN_IMAGE (Molv_AmpButton_On_png), MOLV_SKIN_IMAGE (Molv_AmpButton_On_MouseOver_png),
                             MOLV_SKIN_IMAGE (Molv_AmpButton_Current_png), MOLV_SKIN_IMAGE (Molv_AmpButton_Disabled_png) } },
            { "FilterMode", { MOLV_SKIN_IMAGE (Molv_FilterMode_LpMode_png), MOLV_SKIN_IMAGE (Molv_FilterMode_LpMode_MouseOver_png),
                              MOLV_SKIN_IMAGE (Molv_FilterMode_HpMode_png), MOLV_SKIN_IMAGE (Molv_FilterMode_HpMode_MouseOver_png) } },
            { "SoftClipButton", { MOLV_SKIN_IMAGE (Molv_SoftClipButton_Off_png), MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_Off_png),
                                  MOLV_SKIN_IMAGE (Molv_SoftClipButton_On_png), MOLV_SKIN_IMAGE (Molv_SoftClipButton_Mouseover_On_png) } },
            { "PresetScroll and SaveButton", { MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_png), MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_MouseOver_png),
                                               MOLV_SKIN_IMAGE (Molv_PresetScroll_Up_MouseDown_png), MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_png),
                                               MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_MouseOver_png), MOLV_SKIN_IMAGE (Molv_PresetScroll_Down_MouseDown_png),
                                               MOLV_SKIN_IMAGE (Molv_SaveButton_Default_png), MOLV_SKIN_IMAGE (Molv_SaveButton_MouseOver_png),
                                               MOLV_SKIN_IMAGE (Molv_SaveButton_MouseDown_png) } },
            { "Qob", { MOLV_SKIN_IMAGE (Molv_Qob_Default_png), MOLV_SKIN_IMAGE (Molv_Qob_MouseOver_png), MOLV_SKIN_IMAGE (Molv_Qob_MouseDown_png),
                       MOLV_SKIN_IMAGE (Molv_Qob_Toggled_png), MOLV_SKIN_IMAGE (Molv_Qob_Toggled_MouseOver_png) } },
            // Both highlighted arrows are light grey and may be alike; every other pair differs.
            { "Reverse", { MOLV_SKIN_IMAGE (Molv_Reverse_Off_png), MOLV_SKIN_IMAGE (Molv_Reverse_Off_MouseOver_png), MOLV_SKIN_IMAGE (Molv_Reverse_On_png) } },
            { "Reverse on", { MOLV_SKIN_IMAGE (Molv_Reverse_Off_png), MOLV_SKIN_IMAGE (Molv_Reverse_On_png), MOLV_SKIN_IMAGE (Molv_Reverse_On_MouseOver_png) } },
            { "SyncSliderThumb", { MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_01_png), MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_02_png),
                                   MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_03_png), MOLV_SKIN_IMAGE (Molv_SyncSliderThumb_04_png) } },
            { "IO", { MOLV_SKIN_IMAGE (Molv_IOBackdrop_png), MOLV_SKIN_IMAGE (Molv_IOThumb_png) } },
            { "SequenceSlider", { MOLV_SKIN_IMAGE (Molv_SequenceSlider_01_png), MOLV_SKIN_IMAGE (Molv_SequenceSlider_02_png),
                                  MOLV_SKIN_IMAGE (Molv_SequenceSlider_03_png), MOLV_SKIN_IMAGE (Molv_SequenceSlider_04_png),
                                  MOLV_SKIN_IMAGE (Molv_SequenceSlider_05_png), MOLV_SKIN_IMAGE (Molv_SequenceSlider_06_png),
                                  MOLV_SKIN_IMAGE (Molv_SequenceSlider_07_png), MOLV_SKIN_IMAGE (Molv_SequenceSlider_08_png) } },
            { "PanSlider", { MOLV_SKIN_IMAGE (Molv_PanSlider_Background_png), MOLV_SKIN_IMAGE (Molv_PanSlider_Thumb_png),
                             MOLV_SKIN_IMAGE (Molv_PanSlider_Thumb_Disabled_png) } },
            { "SliderThumbs", { MOLV_SKIN_IMAGE (Molv_SliderThumbs_LightGrey_png), MOLV_SKIN_IMAGE (Molv_SliderThumbs_Blue_png),
                                MOLV_SKIN_IMAGE (Molv_SliderThumbs_Red_png), MOLV_SKIN_IMAGE (Molv_SliderThumbs_Disabled_png),
                                MOLV_SKIN_IMAGE (Molv_SliderThumbs_Black_png) } },
        };
    }
}

TEST (SkinImage, BadBytesDecodeToNothingAndDrawNothing)
{
    // sizeof counts the closing zero as well, so the length passed below is one more than the
    // text.
    static const char garbage[] = "this is not a picture at all, only some text";
    // A good picture, so that in the cases with length 0 and -5 the length alone is at fault.
    const auto png = MOLV_SKIN_IMAGE (Molv_AmpButton_On_png);

    // Covers unreadable content, a null pointer with a plausible length, good data with a zero or
    // negative length, and a default-constructed picture. The null case must be caught before the
    // 100 bytes it claims are read.
    const Brevant::SkinImage bad[] { Brevant::SkinImage (garbage, (int) sizeof (garbage)),
                                     Brevant::SkinImage (nullptr, 100),
                                     Brevant::SkinImage (png.getData(), 0),
                                     Brevant::SkinImage (png.getData(), -5),
                                     Brevant::SkinImage() };

    for (const auto& picture : bad)
    {
        EXPECT_FALSE (picture.decode().isValid());
        // The target rectangle covers the whole canvas, so whatever got drawn would show up as a
        // pixel that is not blank.
        EXPECT_TRUE (isBlank (render (20, 20, [&] (juce::Graphics& g) { picture.drawStretched (g, { 0.0f, 0.0f, 20.0f, 20.0f }); })));
    }

    // Damaged PNGs: cut off, or with a changed byte in the pixel data.
    juce::MemoryBlock truncated (png.getData(), png.getSize() - 20);
    // MemoryBlock copies the bytes, so the change below leaves the embedded picture as it was for
    // other tests.
    juce::MemoryBlock changed (png.getData(), png.getSize());
    // A PNG ends with a 12-byte end chunk, and the 4 bytes before it are the checksum of the chunk
    // ahead. The byte 20 from the end therefore lies in that chunk's data, where the stored
    // checksum no longer fits. XOR with a nonzero value is sure to alter it.
    static_cast<char*> (changed.getData())[changed.getSize() - 20] ^= 0x5a;

    for (const auto* damaged : { &truncated, &changed })
    {
        const Brevant::SkinImage picture (damaged->getData(), (int) damaged->getSize());
        // The byte check and the decoder must agree, so both are asked about the same damaged
        // data.
        EXPECT_FALSE (Brevant::SkinImage::isIntactPng (damaged->getData(), damaged->getSize()));
        EXPECT_FALSE (picture.decode().isValid());
        EXPECT_TRUE (isBlank (render (20, 20, [&] (juce::Graphics& g) { picture.drawStretched (g, { 0.0f, 0.0f, 20.0f, 20.0f }); })));
    }

    // The static overload gets the invalid image directly, without a decode in between.
    EXPECT_TRUE (isBlank (render (20, 20, [] (juce::Graphics& g) { Brevant::SkinImage::drawStretched (g, juce::Image(), { 0.0f, 0.0f, 20.0f, 20.0f }); })));
}

TEST (SkinImage, DrawsStretchedOverTheWholeTarget)
{
    const auto picture = MOLV_SKIN_IMAGE (Molv_IOBackdrop_png);
    RecordingContext recorder;
    {
        juce::Graphics g (recorder);
        // The rectangle has a fractional left edge, a negative top and a tall shape, so rounding,
        // clipping or keeping the picture's proportions would all change the recorded target.
        picture.drawStretched (g, { 3.5f, -2.0f, 10.0f, 80.0f });
    }

    // Exactly one image means the picture is stretched, not tiled. The check must end the test on
    // failure, since element 0 is read next.
    ASSERT_EQ (recorder.images.size(), 1u);
    EXPECT_TRUE (nearlyEqual (recorder.images[0].target(), { 3.5f, -2.0f, 10.0f, 80.0f }));
    // The context receives the picture in its decoded size, so the stretch is not baked into a
    // resized copy.
    EXPECT_TRUE (samePixels (recorder.images[0].image, picture.decode()));
}

TEST (SkinImage, EveryPictureDecodesWithTransparencyExceptTheEditorFace)
{
    // The editor face is the one picture expected to be opaque, so it is checked here and stays
    // out of families().
    const auto layout = MOLV_SKIN_IMAGE (Molv_Layout_png).decode();
    ASSERT_TRUE (layout.isValid());
    EXPECT_FALSE (layout.hasAlphaChannel());

    for (const auto& family : families())
    {
        for (size_t i = 0; i < family.pictures.size(); ++i)
        {
            SCOPED_TRACE (juce::String (family.name) + " #" + juce::String ((int) i));
            const auto image = family.pictures[i].decode();
            EXPECT_TRUE (Brevant::SkinImage::isIntactPng (family.pictures[i].getData(), family.pictures[i].getSize()));
            // A failure here leaves the test at once, so pictures after the first undecodable one
            // are not looked at.
            ASSERT_TRUE (image.isValid());
            EXPECT_TRUE (image.hasAlphaChannel());
        }
    }
}

TEST (SkinImage, PicturesOfOneFamilyDiffer)
{
    // Otherwise a wrong choice of state would go unseen, on screen and in the tests.
    for (const auto& family : families())
    {
        for (size_t i = 0; i < family.pictures.size(); ++i)
        {
            // Starting at i + 1 compares each pair once and no picture with itself: six AmpButton
            // pictures give 15 pairs, eight SequenceSlider pictures give 28.
            for (size_t j = i + 1; j < family.pictures.size(); ++j)
            {
                SCOPED_TRACE (juce::String (family.name) + " #" + juce::String ((int) i) + " and #" + juce::String ((int) j));
                EXPECT_FALSE (samePixels (family.pictures[i].decode(), family.pictures[j].decode()));
            }
        }
    }
}

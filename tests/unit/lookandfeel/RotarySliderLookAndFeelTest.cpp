/*
 * Checks two rotary slider looks in two ways: recorded draw calls give the thumb's exact geometry,
 * and rendered pixels are compared with decoded skin images or reference text. recordKnob() calls
 * the drawing method directly, so the area and position come from the test and not from a
 * component's size. AdsrSlider instead holds a live slider whose layout, value box and text editor
 * the later tests examine. Its look-and-feel must be set after the bounds and detached before
 * destruction.
 */
#include "LookAndFeelTestSupport.h"

#include "lookandfeel/LNF_BoundRotaryWhiteADSRSlider.h"
#include "lookandfeel/LNF_WhiteSliderGeneric.h"
#include "lookandfeel/SkinFonts.h"

#include "MolvImages.h"

#include <gtest/gtest.h>

using namespace LookAndFeelTests;

namespace
{
    // The sweep is 1.6 pi, or 288 degrees, clockwise from straight up: position 0 points lower
    // left, 0.5 gives 2 pi, which is straight up again, and 1 points lower right.
    constexpr float startAngle = juce::MathConstants<float>::pi * 1.2f;
    constexpr float endAngle = juce::MathConstants<float>::pi * 2.8f;

    RecordingContext recordKnob (juce::LookAndFeel& lookAndFeel, int x, int y, int width, int height, float sliderPos)
    {
        juce::Slider slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
        RecordingContext recorder;
        juce::Graphics g (recorder);
        lookAndFeel.drawRotarySlider (g, x, y, width, height, sliderPos, startAngle, endAngle, slider);
        return recorder;
    }

    // Returns a null image unless exactly one image was drawn. samePixels() then fails, so a thumb
    // that is not drawn and one drawn twice are both caught.
    juce::Image findThumb (const RecordingContext& recorder)
    {
        return recorder.images.size() == 1 ? recorder.images[0].image : juce::Image();
    }

    struct AdsrSlider
    {
        Brevant::LNF_BoundRotaryWhiteADSRSlider lookAndFeel;
        juce::Slider slider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow };

        AdsrSlider()
        {
            // Interval 0 leaves values unsnapped, so 0.12345 can be set as it is.
            slider.setRange (0.0, 10.0, 0.0);
            slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 20);
            // The value box is made when the look-and-feel is set, with the slider's height then.
            slider.setBounds (0, 0, 100, 100);
            slider.setLookAndFeel (&lookAndFeel);
        }

        // Detaches the look-and-feel while both objects still exist, so the slider is not left
        // pointing at a destroyed one.
        ~AdsrSlider()   { slider.setLookAndFeel (nullptr); }

        // The slider owns the label and may replace it, so fetch it again after changing the
        // look-and-feel or the text box style. Throwing makes the test fail when there is no label
        // to refer to.
        juce::Label& valueBox()
        {
            for (auto* child : slider.getChildren())
                if (auto* label = dynamic_cast<juce::Label*> (child))
                    return *label;

            throw std::runtime_error ("no value box");
        }
    };

    // Searches the whole tree below the component, since a text editor keeps its caret inside
    // nested children and not as a direct child.
    bool hasCaret (juce::Component& component)
    {
        if (dynamic_cast<juce::CaretComponent*> (&component) != nullptr)
            return true;

        for (auto* child : component.getChildren())
            if (hasCaret (*child))
                return true;

        return false;
    }
}

// The radius is the smaller half, cut to a whole number, less a tenth of the height. For 101 x 101
// that is 50 - 10.1 = 39.9, where an uncut half would give 40.4. For 60 x 200 it is 30 - 20 = 10:
// the tenth comes from the height even when the width is smaller.
TEST (RotarySliderLookAndFeel, KnobRadiusUsesWholeHalvesAndATenthOfTheHeight)
{
    struct RadiusCase { int width, height; float radius; };

    for (const auto& c : { RadiusCase { 100, 70, 28.0f }, RadiusCase { 101, 101, 39.9f },
                           RadiusCase { 60, 200, 10.0f }, RadiusCase { 51, 51, 19.9f } })
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        Brevant::LNF_BoundRotaryWhiteADSRSlider adsr;
        const auto recorder = recordKnob (adsr, 0, 0, c.width, c.height, 0.0f);
        ASSERT_EQ (recorder.images.size(), 1u);
        // The target is in the rotated frame, whose origin is the knob's centre, so the bar's
        // outer end lies at minus the radius and its length is 0.95 of the radius.
        EXPECT_NEAR (recorder.images[0].target().getY(), -c.radius, 1.0e-4f);
        EXPECT_NEAR (recorder.images[0].target().getHeight(), 0.95f * c.radius, 1.0e-4f);
    }
}

TEST (RotarySliderLookAndFeel, ThumbIsABarFromTheRimRotatedAboutTheCentre)
{
    // Knob area 100 x 70 at (10, 20): r = 28, centre (60, 55).
    Brevant::LNF_BoundRotaryWhiteADSRSlider adsr;
    Brevant::LNF_WhiteSliderGeneric generic;

    for (const auto sliderPos : { 0.0f, 0.25f, 1.0f })
    {
        SCOPED_TRACE (sliderPos);
        // Rotation comes first and the shift to the centre second; the other order would swing the
        // centre itself about the component's origin. Position 0.25 gives 1.2 pi + 0.25 x 1.6 pi =
        // 1.6 pi.
        const auto expectedTransform = juce::AffineTransform::rotation (startAngle + sliderPos * (endAngle - startAngle))
                                                             .translated (60.0f, 55.0f);

        const auto adsrRecording = recordKnob (adsr, 10, 20, 100, 70, sliderPos);
        ASSERT_EQ (adsrRecording.images.size(), 1u);
        EXPECT_TRUE (nearlyEqual (adsrRecording.images[0].target(), { -7.49f, -28.0f, 14.98f, 26.6f }))
            << adsrRecording.images[0].target();
        EXPECT_TRUE (nearlyEqual (adsrRecording.images[0].contextTransform, expectedTransform));
        EXPECT_TRUE (samePixels (adsrRecording.images[0].image, MOLV_SKIN_IMAGE (Molv_SliderThumbs_Black_png).decode()));

        // No save and restore around the rotation: it stays for the rest of the paint.
        EXPECT_EQ (adsrRecording.events, (std::vector<juce::String> { "transform", "image" }));

        const auto genericRecording = recordKnob (generic, 10, 20, 100, 70, sliderPos);
        ASSERT_EQ (genericRecording.images.size(), 1u);
        EXPECT_TRUE (nearlyEqual (genericRecording.images[0].target(), { -7.0f, -28.0f, 14.0f, 26.6f }))
            << genericRecording.images[0].target();
        EXPECT_TRUE (nearlyEqual (genericRecording.images[0].contextTransform, expectedTransform));
    }

    // The width adjustment widens the generic thumb: (0.1 + 0.25) x 2r.
    generic.thumbWidthAdjust = 0.1f;
    const auto wider = recordKnob (generic, 0, 0, 100, 70, 0.5f);
    ASSERT_EQ (wider.images.size(), 1u);
    EXPECT_TRUE (nearlyEqual (wider.images[0].target(), { -9.8f, -28.0f, 19.6f, 26.6f }));
}

// Index 0 is light grey and 1 blue, while 2, 5 and -1 all give red, so an index out of range still
// draws a thumb. A disabled look of 1 or 7 overrides the index. The cases share one look-and-feel
// object, so a change to either field must show at the next draw.
TEST (RotarySliderLookAndFeel, GenericThumbFollowsColourIndexAndDisabledLook)
{
    Brevant::LNF_WhiteSliderGeneric lookAndFeel;
    EXPECT_EQ (lookAndFeel.thumbColourIndex, 0);
    EXPECT_EQ (lookAndFeel.disabledLook, 0);
    EXPECT_EQ (lookAndFeel.thumbWidthAdjust, 0.0f);

    const auto lightGrey = MOLV_SKIN_IMAGE (Molv_SliderThumbs_LightGrey_png).decode();
    const auto blue = MOLV_SKIN_IMAGE (Molv_SliderThumbs_Blue_png).decode();
    const auto red = MOLV_SKIN_IMAGE (Molv_SliderThumbs_Red_png).decode();
    const auto disabled = MOLV_SKIN_IMAGE (Molv_SliderThumbs_Disabled_png).decode();

    struct ThumbCase { int index; int disabledLook; const juce::Image* expected; };

    for (const auto& c : { ThumbCase { 0, 0, &lightGrey }, ThumbCase { 1, 0, &blue }, ThumbCase { 2, 0, &red },
                           ThumbCase { 5, 0, &red }, ThumbCase { -1, 0, &red },
                           ThumbCase { 0, 1, &disabled }, ThumbCase { 1, 1, &disabled }, ThumbCase { 2, 7, &disabled } })
    {
        SCOPED_TRACE (juce::String (c.index) + " / " + juce::String (c.disabledLook));
        lookAndFeel.thumbColourIndex = c.index;
        lookAndFeel.disabledLook = c.disabledLook;
        EXPECT_TRUE (samePixels (findThumb (recordKnob (lookAndFeel, 0, 0, 60, 60, 0.3f)), *c.expected));
    }
}

// The knob gets 0.7 of the height; the box starts at 0.675 and takes 0.3, rounded to whole pixels.
// At height 100 the start 67.5 becomes 68, two pixels above the knob's lower edge, so the areas
// overlap.
TEST (RotarySliderLookAndFeel, AdsrLayoutPutsTheValueBoxUnderTheKnob)
{
    AdsrSlider fixture;

    const auto layout = fixture.lookAndFeel.getSliderLayout (fixture.slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 100, 70));
    EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (0, 68, 100, 30));

    // The owner's 50 x 20 text box size is not consulted.
    EXPECT_EQ (fixture.valueBox().getBounds(), juce::Rectangle<int> (0, 68, 100, 30));

    fixture.slider.setSize (60, 37);
    const auto small = fixture.lookAndFeel.getSliderLayout (fixture.slider);
    EXPECT_EQ (small.sliderBounds, juce::Rectangle<int> (0, 0, 60, 26));     // 25.9
    EXPECT_EQ (small.textBoxBounds, juce::Rectangle<int> (0, 25, 60, 11));   // 24.975, 11.1
}

// The label's font height is the slider's height, 100, and not the box's 30. Losing focus keeps
// what was typed, because discarding is off.
TEST (RotarySliderLookAndFeel, ValueBoxOpensOnDoubleClickWithTheSlidersHeightInBoldArial)
{
    AdsrSlider fixture;
    auto& box = fixture.valueBox();

    EXPECT_EQ (box.getJustificationType(), juce::Justification::centred);
    EXPECT_FALSE (box.isEditableOnSingleClick());
    EXPECT_TRUE (box.isEditableOnDoubleClick());
    EXPECT_FALSE (box.doesLossOfFocusDiscardChanges());
    EXPECT_EQ (box.getFont().getTypefaceName(), Brevant::SkinFonts::getArialFamily());
    EXPECT_TRUE (box.getFont().isBold());
    EXPECT_FLOAT_EQ (box.getFont().getHeight(), 100.0f);
}

// Digits are cut toward zero, not rounded: 1.9999 gives 1.999 and -1.2345 gives -1.234. Trailing
// zeros go, -0.0004 becomes 0 without a sign, and text with no number in it shows as 0.
TEST (RotarySliderLookAndFeel, ValueBoxTextIsCutToThreeDecimals)
{
    struct TextCase { const char* text; const char* shown; };

    for (const auto& c : { TextCase { "0.12345", "0.123" }, TextCase { "1.9999", "1.999" }, TextCase { "0.0025", "0.002" },
                           TextCase { "2", "2" }, TextCase { "12.3456", "12.345" }, TextCase { "0.5000000", "0.5" },
                           TextCase { "not a number", "0" }, TextCase { "", "0" }, TextCase { "-0.0004", "0" },
                           TextCase { "-1.2345", "-1.234" } })
    {
        SCOPED_TRACE (c.text);
        EXPECT_EQ (Brevant::LNF_BoundRotaryWhiteADSRSlider::valueBoxText (c.text), juce::String (c.shown));
    }
}

TEST (RotarySliderLookAndFeel, ValueBoxDrawsTheCutTextLowInGrey)
{
    // For a 100 x 100 slider the value box is 100 x 30: font 21 high, text area from 6 down.
    AdsrSlider fixture;
    auto& box = fixture.valueBox();
    fixture.slider.setValue (0.12345, juce::dontSendNotification);
    // The label holds the slider's full text; the cut to 0.123 happens when it is painted.
    ASSERT_EQ (box.getText(), fixture.slider.getTextFromValue (0.12345));

    const auto reference = [] (juce::Colour colour)
    {
        return render (100, 30, [colour] (juce::Graphics& g)
        {
            g.setColour (colour);
            g.setFont (Brevant::SkinFonts::arial (21.0f, juce::Font::plain));
            // The area is 30 high from y = 6, so it reaches past the box's lower edge and centres
            // the text on 21 instead of 15.
            g.drawText ("0.123", juce::Rectangle<int> (0, 6, 100, 30), juce::Justification::centred, true);
        });
    };

    // Through the label's own paint, at rest.
    const auto atRest = render (100, 30, [&] (juce::Graphics& g) { box.paintEntireComponent (g, true); });
    EXPECT_EQ (countDifferentPixels (atRest, reference (juce::Colour (0x99202020))), 0);

    const auto hovered = render (100, 30, [&] (juce::Graphics& g)
    {
        Brevant::LNF_BoundRotaryWhiteADSRSlider::drawValueBox (g, box, true);
    });
    EXPECT_EQ (countDifferentPixels (hovered, reference (juce::Colour (0x4c404040))), 0);
    EXPECT_GT (countDifferentPixels (atRest, hovered), 0);

    RecordingContext recorder;
    {
        juce::Graphics g (recorder);
        box.paintEntireComponent (g, true);
    }
    EXPECT_TRUE (recorder.fills.empty());   // no background, no outline
    // One glyph for each character of 0.123. The drawn font is plain, though the label's own font
    // is bold.
    ASSERT_EQ (recorder.glyphs.size(), 5u);
    EXPECT_FLOAT_EQ (recorder.glyphs[0].font.getHeight(), 21.0f);
    EXPECT_FALSE (recorder.glyphs[0].font.isBold());
}

TEST (RotarySliderLookAndFeel, OpenEditorIsBlackWithoutCaretAndTakesOnlySevenDigitsOrPoints)
{
    AdsrSlider fixture;
    auto& box = fixture.valueBox();
    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    // The caret made when the editor joined the box is black, and the editor
    // removes it as it opens.
    EXPECT_EQ (editor->findColour (juce::CaretComponent::caretColourId), juce::Colours::black);
    EXPECT_FALSE (hasCaret (*editor));

    const auto drawn = render (box.getWidth(), box.getHeight(), [&] (juce::Graphics& g) { box.paintEntireComponent (g, true); });

    EXPECT_FALSE (hasCaret (*editor));
    EXPECT_FALSE (editor->isCaretVisible());
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (editor->getFont().getTypefaceName(), Brevant::SkinFonts::getArialFamily());
    EXPECT_FALSE (editor->getFont().isBold());
    EXPECT_FLOAT_EQ (editor->getFont().getHeight(), 0.8f * (float) editor->getHeight());

    // Black and opaque over the editor, with no outline.
    const auto editorArea = editor->getBounds();
    // The rendering starts transparent, so opaque black here proves that these corners were
    // painted. Right and bottom edges are exclusive, hence the - 1.
    EXPECT_EQ (drawn.getPixelAt (editorArea.getX(), editorArea.getY()), juce::Colours::black);
    EXPECT_EQ (drawn.getPixelAt (editorArea.getRight() - 1, editorArea.getBottom() - 1), juce::Colours::black);

    // Clears the opening text so that it does not use up part of the seven characters.
    editor->setText ({}, false);

    // Typed singly, the minus and the a are dropped, the point counts towards the limit, and
    // 12.3456 fills it, so 7, 8 and 9 are refused.
    for (const auto c : juce::String ("-12a.3456789"))
        editor->insertTextAtCaret (juce::String::charToString (c));

    EXPECT_EQ (editor->getText(), juce::String ("12.3456"));
    // True discards the edited text. The label drops its editor here, so the pointer must not be
    // used afterwards.
    box.hideEditor (true);
}

TEST (RotarySliderLookAndFeel, EditorTakesOnlyDigitsOrPointsFromTheFirstKeyBeforeAnyPaint)
{
    // Keys can arrive before the editor's first paint, when the message
    // thread is busy for a moment.
    AdsrSlider fixture;
    auto& box = fixture.valueBox();
    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    EXPECT_FALSE (editor->isCaretVisible());
    // Sent in one piece, unwanted characters must go before the length is cut: the first seven
    // characters, -12a.34, would otherwise leave just 12.34. Nothing clears the opening text
    // first, yet none of it may remain.
    editor->insertTextAtCaret ("-12a.3456789");
    EXPECT_EQ (editor->getText(), juce::String ("12.3456"));
    box.hideEditor (true);
}

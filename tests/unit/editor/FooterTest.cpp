/*
 * Checks the strip that shows the help text: the component reads a string through a pointer and
 * takes it over when its timer ticks. Most of the tests stop the timer and call the callback
 * themselves, so that a change is seen exactly when they say; one leaves it running to prove the
 * interval. The last two cover the layout and the pixels.
 */
#include "EditorTestSupport.h"
#include "editor/FooterContainerComponent.h"

#include <gtest/gtest.h>

using namespace EditorTests;

namespace
{
    struct TextChanges : public juce::Label::Listener
    {
        void labelTextChanged (juce::Label*) override    { ++count; }
        int count = 0;
    };

    struct Footer
    {
        // The string comes before the component because the component keeps reading it through a
        // pointer, and members are built in the order they are declared.
        juce::String helpText;
        Brevant::FooterContainerComponent footer { &helpText, {} };
        TextChanges changes;

        Footer()
        {
            footer.stopTimer();   // ticks are driven by hand
            footer.setBounds (0, 0, 600, 22);
            const_cast<juce::Label&> (footer.getHelpLabel()).addListener (&changes);
        }

        juce::String shown() const    { return footer.getHelpLabel().getText(); }
    };
}

TEST (FooterTest, ShowsTheHelpTextAtEachTick)
{
    Footer f;
    EXPECT_TRUE (f.shown().isEmpty());

    f.helpText = "Set the master mix.";
    EXPECT_TRUE (f.shown().isEmpty()) << "the label follows only at a tick";
    f.footer.timerCallback();
    EXPECT_EQ (f.shown(), "Set the master mix.");
    // A notification still in the queue would be missed by the count, so it is delivered first.
    dispatchPending();
    EXPECT_EQ (f.changes.count, 1);

    // The same sentence again updates nothing.
    f.helpText = "Set the master mix.";
    f.footer.timerCallback();
    dispatchPending();
    EXPECT_EQ (f.changes.count, 1);

    // A sentence replaced before the tick is never shown.
    f.helpText = "Set the input level, -60db to +24db.";
    f.helpText = "";
    f.footer.timerCallback();
    EXPECT_TRUE (f.shown().isEmpty());
    dispatchPending();
    // The replaced sentence counts for nothing: the label went from the first sentence straight to
    // empty, one change more than before.
    EXPECT_EQ (f.changes.count, 2);
}

TEST (FooterTest, PollsEvery100Milliseconds)
{
    juce::String helpText;
    Brevant::FooterContainerComponent footer (&helpText, {});
    EXPECT_TRUE (footer.isTimerRunning());
    EXPECT_EQ (footer.getTimerInterval(), 100);

    helpText = "Thanks for supporting Quorbel.";
    pumpMessages (250);
    EXPECT_EQ (footer.getHelpLabel().getText(), "Thanks for supporting Quorbel.");
}

TEST (FooterTest, FontFollowsTheHeightAndTheLabelIsOffset)
{
    struct Case { int height; float font; };

    // The sizes fit four fifths of the height cut to a whole number: 22 gives 17.6, hence 17.
    for (const auto& c : { Case { 22, 17.0f }, Case { 45, 36.0f }, Case { 38, 30.0f } })
    {
        Footer f;
        f.footer.setBounds (0, 0, 600, c.height);
        EXPECT_FLOAT_EQ (f.footer.getHelpLabel().getFont().getHeight(), c.font) << c.height;
        EXPECT_EQ (f.footer.getHelpLabel().getBounds(), juce::Rectangle<int> (10, -2, 600, c.height));
    }
}

TEST (FooterTest, DrawsAFrameAndWhiteTextOnTheBackground)
{
    Footer f;
    EXPECT_TRUE (f.footer.isOpaque() == false);
    EXPECT_EQ (f.footer.getHelpLabel().findColour (juce::Label::textColourId), juce::Colour (0xbfffffffu));

    f.helpText = "Save the preset.";
    f.footer.timerCallback();

    juce::Image canvas (juce::Image::ARGB, 600, 22, true);
    {
        // The graphics context ends with this block, before the pixels are read.
        juce::Graphics g (canvas);
        f.footer.paintEntireComponent (g, true);
    }

    // The frame, and nothing filled inside it apart from the text.
    EXPECT_EQ (canvas.getPixelAt (0, 10), juce::Colour (juce::Colours::black));
    EXPECT_EQ (canvas.getPixelAt (599, 10), juce::Colour (juce::Colours::black));
    EXPECT_EQ (canvas.getPixelAt (300, 0), juce::Colour (juce::Colours::black));
    // The canvas starts transparent, so alpha 0 means that nothing was painted here.
    EXPECT_EQ (canvas.getPixelAt (590, 11).getAlpha(), 0);

    int inked = 0;
    for (int x = 10; x < 200; ++x)
        for (int y = 1; y < 21; ++y)
            inked += canvas.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    EXPECT_GT (inked, 50) << "the sentence is drawn";
}

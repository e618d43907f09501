/*
 * Drives the editor's header from outside and checks what a user or host would notice: bounds,
 * help text, enabled state, painted pixels and parameter values. Widgets are found by component ID
 * in an open editor, then moved by parameter changes, triggered clicks or mouse callbacks called
 * directly on the header. HeaderFixture opens the editor before a test body starts, so the tests
 * about the state on opening use EditorFixture and set their parameters first. Changes made on the
 * message thread are checked straight away, while those from another thread need the message loop
 * pumped before the header shows them.
 */
#include "HeaderTestSupport.h"
#include "editor/HeaderContainer.h"
#include "lookandfeel/LNF_WhiteSliderGeneric.h"
#include "lookandfeel/LNF_WhiteSliderIO.h"
#include "lookandfeel/LNF_WhiteTextButtonGeneric.h"
#include "lookandfeel/LNF_WhiteTextButtonQob.h"
#include "lookandfeel/LNF_WhiteTextButtonSoftClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace EditorTests;
using namespace HeaderTests;

namespace
{
    // The references these accessors hand out belong to the open editor, so they must be fetched
    // again after closeEditor(). A missing ID or a widget of another type throws in childWithId,
    // which fails the test before a null pointer can be used.
    struct HeaderFixture : public EditorFixture
    {
        HeaderFixture()    { openEditor().setSize (1000, 500); }

        Brevant::HeaderContainer& header()              { return editor->getHeader(); }
        const juce::String& helpText() const            { return editor->getHelpText(); }
        juce::Slider& slider (const char* id)           { return childWithId<juce::Slider> (header(), id); }
        juce::TextButton& button (const char* id)       { return childWithId<juce::TextButton> (header(), id); }
        juce::Slider& preamp()                          { return slider ("H.PREAMP"); }

        // The cast is to a reference, so a look-and-feel of another class throws std::bad_cast
        // rather than giving a misleading number. The tests expect 0 while the pre-amp is enabled
        // and 1 while it is disabled.
        int preampDisabledLook()
        {
            return dynamic_cast<Brevant::LNF_WhiteSliderGeneric&> (preamp().getLookAndFeel()).disabledLook;
        }

        // Sets a parameter from a thread other than the message thread, as a
        // host's automation may.
        void setParameterFromAnotherThread (const juce::String& id, float value)
        {
            // join() keeps the captured references alive for as long as the thread runs, and the
            // parameter is set when this returns. The calling thread is blocked meanwhile, so
            // whatever the change posts to the message loop is still waiting and needs
            // pumpMessages().
            std::thread ([&] { setParameter (id, value); }).join();
        }
    };

    // A click, then the framework's brief pressed look, which it lets go once
    // painted, is over.
    void clickAndRelease (juce::Button& button)
    {
        click (button);
        paintToImage (button);
        pumpMessages (150);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ (button.getState(), juce::Button::buttonNormal);
    }

    const char* const allIds[] { "H.INPUT", "H.OUTPUT", "H.MASTERMIX", "H.SOFTCLIP", "H.BYPASS", "H.PREAMP", "H.THANKS" };
}

TEST (HeaderContainerTest, LaysOutItsControlsInBothExampleSizes)
{
    struct Case
    {
        int editorWidth, editorHeight;
        juce::Rectangle<int> bypass, thanks, input, output, presetBar, softClip, preamp, masterMix;
    };

    // The rows follow the order of the struct's members. The second is close to 0.6 times the
    // first but can't be worked out from it with one rounding rule: 798 x 0.6 = 478.8 is expected
    // as 478, yet 916 x 0.6 = 549.6 as 550.
    const Case cases[] {
        { 1000, 500, { 0, 0, 62, 62 }, { 75, 6, 145, 50 }, { 798, 14, 125, 11 }, { 798, 36, 125, 11 },
          { 200, 0, 550, 62 }, { 916, 8, 28, 16 }, { 919, 27, 22, 23 }, { 957, 14, 37, 39 } },
        { 600, 300, { 0, 0, 37, 37 }, { 45, 4, 87, 30 }, { 478, 8, 75, 6 }, { 478, 21, 75, 6 },
          { 120, 0, 330, 37 }, { 550, 5, 17, 9 }, { 551, 16, 13, 14 }, { 574, 8, 22, 23 } },
    };

    HeaderFixture f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.editorWidth) + " x " + juce::String (c.editorHeight));
        // The fixture already opened at 1000 x 500, so the first case checks the layout made on
        // opening, and the second the layout after shrinking a live editor.
        f.editor->setSize (c.editorWidth, c.editorHeight);

        EXPECT_EQ (f.button ("H.BYPASS").getBounds(), c.bypass);
        EXPECT_EQ (f.button ("H.THANKS").getBounds(), c.thanks);
        EXPECT_EQ (f.slider ("H.INPUT").getBounds(), c.input);
        EXPECT_EQ (f.slider ("H.OUTPUT").getBounds(), c.output);
        EXPECT_EQ (f.header().getPresetsContainer().getBounds(), c.presetBar);
        EXPECT_EQ (f.button ("H.SOFTCLIP").getBounds(), c.softClip);
        EXPECT_EQ (f.preamp().getBounds(), c.preamp);
        EXPECT_EQ (f.slider ("H.MASTERMIX").getBounds(), c.masterMix);
    }
}

TEST (HeaderContainerTest, ControlsAreBoundAndDrawnByTheirLookAndFeels)
{
    HeaderFixture f;
    auto& input = f.slider ("H.INPUT");
    auto& output = f.slider ("H.OUTPUT");
    auto& masterMix = f.slider ("H.MASTERMIX");

    EXPECT_EQ (input.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (output.getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (f.preamp().getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (masterMix.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);

    for (auto* s : { &input, &output, &f.preamp(), &masterMix })
        EXPECT_EQ (s->getTextBoxPosition(), juce::Slider::NoTextBox);

    // One object for both levels; the two knobs have one each, with the grey thumb.
    EXPECT_NE (dynamic_cast<Brevant::LNF_WhiteSliderIO*> (&input.getLookAndFeel()), nullptr);
    EXPECT_EQ (&input.getLookAndFeel(), &output.getLookAndFeel());
    auto* preampLook = dynamic_cast<Brevant::LNF_WhiteSliderGeneric*> (&f.preamp().getLookAndFeel());
    auto* mixLook = dynamic_cast<Brevant::LNF_WhiteSliderGeneric*> (&masterMix.getLookAndFeel());
    // Fatal, as both pointers are dereferenced below.
    ASSERT_NE (preampLook, nullptr);
    ASSERT_NE (mixLook, nullptr);
    EXPECT_NE (preampLook, mixLook);
    EXPECT_EQ (preampLook->thumbColourIndex, 0);
    EXPECT_EQ (mixLook->thumbColourIndex, 0);

    EXPECT_NE (dynamic_cast<Brevant::LNF_WhiteTextButtonQob*> (&f.button ("H.BYPASS").getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<Brevant::LNF_WhiteTextButtonSoftClip*> (&f.button ("H.SOFTCLIP").getLookAndFeel()), nullptr);
    EXPECT_NE (dynamic_cast<Brevant::LNF_WhiteTextButtonGeneric*> (&f.button ("H.THANKS").getLookAndFeel()), nullptr);

    EXPECT_EQ (f.button ("H.BYPASS").getButtonText(), "B");
    EXPECT_EQ (f.button ("H.SOFTCLIP").getButtonText(), "SC");
    EXPECT_TRUE (f.button ("H.THANKS").getButtonText().isEmpty());

    // The sliders take the parameters' values.
    f.setParameter ("OUTPUT", 0.3f);
    f.setParameter ("MASTER_MIX", 0.4f);
    // The parameter is a float and the slider's value a double: 0.3f widens to about 0.300000012,
    // so an exact comparison with 0.3 would fail.
    EXPECT_NEAR (output.getValue(), 0.3, 1e-6);
    EXPECT_NEAR (masterMix.getValue(), 0.4, 1e-6);
    // The opposite direction, from slider to parameter. The synchronous notification runs the
    // slider's listeners before setValue returns, so the parameter can be read on the next line.
    input.setValue (0.6, juce::sendNotificationSync);
    EXPECT_NEAR (f.parameterValue ("INPUT"), 0.6f, 1e-6f);
}

TEST (HeaderContainerTest, ValueSentences)
{
    struct Case { const char* parameter; float value; const char* sentence; };
    // The expected levels lie on two straight lines that meet at 0.75. Below it they are -60 + 80
    // x value, so 0.5 gives -20; above it 96 x (value - 0.75), so 0.9 gives 14.4. The pre-amp is
    // 24 x value. The wet share is cut down to a whole number and the dry share is the rest of
    // 100, so 28 goes with 72.
    const Case cases[] {
        { "INPUT", 0.0f, "-60 decibels." },
        { "INPUT", 0.5f, "-20 decibels." },
        { "INPUT", 0.75f, "0 decibels." },
        { "INPUT", 0.9f, "14.4 decibels." },
        { "INPUT", 1.0f, "24 decibels." },
        { "OUTPUT", 0.5f, "-20 decibels." },
        { "OUTPUT", 1.0f, "24 decibels." },
        { "PREAMP", 0.5f, "12 decibels." },
        { "MASTER_MIX", 0.75f, "75% wet / 25% dry." },
        { "MASTER_MIX", 0.29f, "28% wet / 72% dry." },   // 0.29 x 100 lies just below 29
        { "MASTER_MIX", 0.0f, "0% wet / 100% dry." },
    };

    HeaderFixture f;

    for (const auto& c : cases)
    {
        f.setParameter (c.parameter, c.value);
        EXPECT_EQ (f.helpText(), c.sentence) << c.parameter << " at " << c.value;
    }
}

TEST (HeaderContainerTest, OpeningWritesNoValueSentence)
{
    // The parameters have to be set before the editor exists, so that its controls take these
    // values while it is being built. That first update is what must not be reported as a change.
    EditorFixture fixture;
    fixture.setParameter ("INPUT", 0.2f);
    fixture.setParameter ("MASTER_MIX", 0.5f);
    fixture.setParameter ("SOFTCLIP", 1.0f);

    auto& editor = fixture.openEditor();
    // Runs what opening left in the message queue, so a sentence written late is caught as well.
    dispatchPending();
    EXPECT_TRUE (editor.getHelpText().isEmpty()) << editor.getHelpText();
}

TEST (HeaderContainerTest, HelpSentencesOnHoverPressAndReleaseAndNoneOnLeaving)
{
    // The order matters: the loop ends with the last row's sentence still showing, and the
    // background check after it compares with table[6].
    const std::pair<const char*, juce::String> table[] {
        { "H.INPUT", "Set the input level, -60db to +24db." },
        { "H.OUTPUT", "Set the output level, -60db to +24db." },
        { "H.MASTERMIX", "Set the master mix." },
        { "H.SOFTCLIP", "Toggle on the clipper. Use to brighten and boost levels." },
        { "H.BYPASS", "1.0.6. You can click to bypass the plug-in." },
        { "H.PREAMP", "When the soft clipper is on, amplify the sound (24db)." },
        { "H.THANKS", "Thanks for supporting Quorbel." },
    };

    HeaderFixture f;
    auto& header = f.header();

    for (const auto& [id, sentence] : table)
    {
        SCOPED_TRACE (id);
        auto& widget = *header.findChildWithID (id);

        header.mouseEnter (mouseEventOn (widget));
        EXPECT_EQ (f.helpText(), sentence);
        header.mouseExit (mouseEventOn (widget));
        EXPECT_TRUE (f.helpText().isEmpty());

        header.mouseDown (mouseEventOn (widget));
        EXPECT_EQ (f.helpText(), sentence);
        // Leaving empties the text, so the sentence expected after mouseUp must have been written
        // by mouseUp and can't be left over from the press.
        header.mouseExit (mouseEventOn (widget));
        header.mouseUp (mouseEventOn (widget));
        EXPECT_EQ (f.helpText(), sentence);
    }

    // The header's own background writes nothing; leaving it empties the text.
    header.mouseEnter (mouseEventOn (header));
    // Still the sentence from the loop's last mouseUp. Starting from a text that isn't empty shows
    // that entering the background neither writes nor clears; the press below starts from an empty
    // one.
    EXPECT_EQ (f.helpText(), table[6].second);
    header.mouseExit (mouseEventOn (header));
    EXPECT_TRUE (f.helpText().isEmpty());
    header.mouseDown (mouseEventOn (header));
    EXPECT_TRUE (f.helpText().isEmpty());

    // The preset bar's widgets are not the header's to describe.
    auto& saveButton = *header.getPresetsContainer().findChildWithID ("PRST.ID.SVE");
    header.mouseEnter (mouseEventOn (saveButton));
    EXPECT_TRUE (f.helpText().isEmpty());
}

TEST (HeaderContainerTest, DraggingShowsTheValueAndReleasingTheHelpAgain)
{
    HeaderFixture f;
    auto& header = f.header();

    for (const auto* id : { "H.INPUT", "H.OUTPUT", "H.PREAMP", "H.MASTERMIX" })
    {
        SCOPED_TRACE (id);
        // The value set below is on the other side of the middle, 0.25 from above 0.5 and 0.8
        // otherwise. It always differs from the current one, which matters because a slider set to
        // the value it already has notifies nobody.
        auto& slider = f.slider (id);
        header.mouseDown (mouseEventOn (slider));
        // A copy, since auto drops the reference that helpText() returns. A reference would show
        // the later text, and the last check would compare the string with itself.
        const auto help = f.helpText();

        // A drag moves the slider, which sets its parameter.
        slider.setValue (slider.getValue() > 0.5 ? 0.25 : 0.8, juce::sendNotificationSync);
        EXPECT_TRUE (f.helpText().endsWith ("dry.") || f.helpText().endsWith ("decibels.")) << f.helpText();

        header.mouseUp (mouseEventOn (slider));
        EXPECT_EQ (f.helpText(), help);
    }
}

TEST (HeaderContainerTest, BypassTogglesAndTheThanksAreaChangesNothing)
{
    HeaderFixture f;
    // copyState() first writes pending parameter values into the tree, so the XML text covers the
    // current value of each parameter.
    const auto before = f.processor->valueTreeState.copyState().createXml()->toString();

    click (f.button ("H.THANKS"));
    EXPECT_EQ (f.processor->valueTreeState.copyState().createXml()->toString(), before);

    // The clicks below only mean on and then off if bypass starts off.
    ASSERT_FLOAT_EQ (f.parameterValue ("BYPASS"), 0.0f);
    click (f.button ("H.BYPASS"));
    EXPECT_FLOAT_EQ (f.parameterValue ("BYPASS"), 1.0f);
    EXPECT_TRUE (f.button ("H.BYPASS").getToggleState());
    click (f.button ("H.BYPASS"));
    EXPECT_FLOAT_EQ (f.parameterValue ("BYPASS"), 0.0f);

    // Automation moves the button too.
    f.setParameter ("BYPASS", 1.0f);
    EXPECT_TRUE (f.button ("H.BYPASS").getToggleState());
}

TEST (HeaderContainerTest, PreampWorksOnlyWhileSoftClipIsOn)
{
    HeaderFixture f;
    auto& softClip = f.button ("H.SOFTCLIP");
    auto& undo = f.processor->undoManager;

    // The enabled state and the look-and-feel's flag are separate values that must change
    // together, so each step checks both.
    const auto expectPreamp = [&f] (bool enabled, const char* when)
    {
        EXPECT_EQ (f.preamp().isEnabled(), enabled) << when;
        EXPECT_EQ (f.preampDisabledLook(), enabled ? 0 : 1) << when;
    };

    // SOFTCLIP is off by default.
    expectPreamp (false, "on opening");

    click (softClip);
    EXPECT_FLOAT_EQ (f.parameterValue ("SOFTCLIP"), 1.0f);
    expectPreamp (true, "after a click");

    // The click's change, flushed into the state with its undo step, is undone.
    f.processor->valueTreeState.copyState();
    // With nothing to undo, undo() would do nothing and the checks below would fail for a
    // misleading reason.
    ASSERT_TRUE (undo.canUndo());
    undo.undo();
    EXPECT_FLOAT_EQ (f.parameterValue ("SOFTCLIP"), 0.0f);
    expectPreamp (false, "after undo");
    undo.redo();
    expectPreamp (true, "after redo");

    // Host-side changes: on the message thread at once, from elsewhere once
    // the message loop has run.
    f.setParameter ("SOFTCLIP", 0.0f);
    expectPreamp (false, "after a host change on the message thread");
    f.setParameterFromAnotherThread ("SOFTCLIP", 1.0f);
    pumpMessages (100);
    expectPreamp (true, "after a host change from another thread");

    // Disabled, the pre-amp still follows automation and says its value.
    f.setParameter ("SOFTCLIP", 0.0f);
    f.setParameter ("PREAMP", 0.5f);
    EXPECT_NEAR (f.preamp().getValue(), 0.5, 1e-6);
    EXPECT_EQ (f.helpText(), "12 decibels.");
}

TEST (HeaderContainerTest, PreampIsEnabledOnOpeningWhenSoftClipIsOn)
{
    EditorFixture fixture;
    fixture.setParameter ("SOFTCLIP", 1.0f);
    auto& preamp = childWithId<juce::Slider> (fixture.openEditor().getHeader(), "H.PREAMP");
    // No message is dispatched after opening, and the soft clip button isn't clicked, so the
    // pre-amp must already be enabled when openEditor() returns.
    EXPECT_TRUE (preamp.isEnabled());
    EXPECT_EQ (dynamic_cast<Brevant::LNF_WhiteSliderGeneric&> (preamp.getLookAndFeel()).disabledLook, 0);
}

TEST (HeaderContainerTest, PicturesFollowTheToggleStates)
{
    HeaderFixture f;

    for (const auto* id : { "H.SOFTCLIP", "H.BYPASS" })
    {
        SCOPED_TRACE (id);
        auto& button = f.button (id);
        const auto off = paintToImage (button);
        // A plain click could leave the pressed look in the next picture, and the comparison would
        // then measure more than the toggle state.
        clickAndRelease (button);
        ASSERT_TRUE (button.getToggleState());
        const auto on = paintToImage (button);
        // More than a twentieth of the area must change. At this size the soft clip button is 28 x
        // 16 = 448 pixels, so at least 23 have to differ.
        EXPECT_GT (countDifferentPixels (off, on, 8), button.getWidth() * button.getHeight() / 20);
        clickAndRelease (button);
        // Back in the off state the picture must match the first one exactly.
        EXPECT_EQ (countDifferentPixels (off, paintToImage (button), 0), 0);
    }

    // The pre-amp's thumb turns from grey to its colour when the clipper goes on.
    const auto disabled = paintToImage (f.preamp());
    f.setParameter ("SOFTCLIP", 1.0f);
    EXPECT_GT (countDifferentPixels (disabled, paintToImage (f.preamp()), 8), 0);

    // The thanks area draws nothing.
    const auto thanks = paintToImage (f.button ("H.THANKS"));
    // The image compared with is created cleared, so it is fully transparent.
    EXPECT_EQ (countDifferentPixels (thanks, juce::Image (juce::Image::ARGB, thanks.getWidth(), thanks.getHeight(), true)), 0);
}

TEST (HeaderContainerTest, HostChangeOfInputReachesTheFooterWithTheMouseElsewhere)
{
    HeaderFixture f;
    f.setParameterFromAnotherThread ("INPUT", 0.5f);

    // Delivered through the message loop, not at once.
    EXPECT_TRUE (f.helpText().isEmpty());
    pumpMessages (350);
    EXPECT_EQ (f.helpText(), "-20 decibels.");
    EXPECT_EQ (f.editor->getFooter().getHelpLabel().getText(), "-20 decibels.");

    // The mouse entering another control then replaces it.
    f.header().mouseEnter (mouseEventOn (f.slider ("H.MASTERMIX")));
    // The pump is for the footer's label; the other tests read the help text itself right after
    // mouseEnter.
    pumpMessages (150);
    EXPECT_EQ (f.editor->getFooter().getHelpLabel().getText(), "Set the master mix.");
}

TEST (HeaderContainerTest, ClosingWithChangesStillOnTheirWayIsSafe)
{
    HeaderFixture f;

    for (const auto* id : { "INPUT", "OUTPUT", "PREAMP", "MASTER_MIX", "SOFTCLIP", "BYPASS" })
        f.setParameterFromAnotherThread (id, 1.0f);

    // Closing comes before any pumping, so the changes sent above are still undelivered when the
    // editor goes. The pump after it then runs the remaining messages with no editor there.
    f.closeEditor();
    pumpMessages (50);

    // A new editor shows the values that arrived meanwhile.
    auto& header = f.openEditor().getHeader();
    EXPECT_FLOAT_EQ ((float) childWithId<juce::Slider> (header, "H.INPUT").getValue(), 1.0f);
    EXPECT_TRUE (childWithId<juce::TextButton> (header, "H.SOFTCLIP").getToggleState());
    // Follows from SOFTCLIP having arrived as 1 while no editor was open.
    EXPECT_TRUE (childWithId<juce::Slider> (header, "H.PREAMP").isEnabled());

    for (const auto* id : allIds)
        EXPECT_NE (header.findChildWithID (id), nullptr) << id;
}


/*
 * Drives a panel of thirteen controls over a real processor and watches three results: the
 * parameter values, a help text shared through a pointer, and the flag that a sequence's length
 * has changed. A value set on the parameter passes through an attachment to the control, whose
 * handler writes a sentence; a change made on the control takes the way back. Mouse events reach
 * the panel itself and write or clear the same text. Handlers run on a change, so the tests often
 * move a value away first, and RATE needs a move before its grid follows SYNC.
 */
#include "GateControlsTestSupport.h"
#include "lookandfeel/SkinImage.h"

#include <MolvImages.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using namespace EditorTests;
using namespace GateControlsTests;

namespace
{
    // Entry i is compared with the panel's child i, so the order counts: a control added to the
    // panel or moved among its siblings needs the same change here.
    const char* const controlIds[] { "LENGTH.ID", "ATTACK.ID", "DECAY.ID", "SUSTAIN.ID", "RELEASE.ID", "SYNC.ID", "RATE.ID",
                                     "FILTERMODE.ID", "REVERSE.ID", "FILTERCUTOFF.ID", "PANAMOUNT.ID", "MIX.ID", "SWING.ID" };

    // Gives the look-and-feel in effect for the component, or null when it is of another class.
    // Comparing two results therefore also tells whether two controls share one object.
    template <typename LookAndFeelType>
    LookAndFeelType* lookOf (juce::Component& component)
    {
        return dynamic_cast<LookAndFeelType*> (&component.getLookAndFeel());
    }
}

//==============================================================================
TEST (GateControlsTest, BuildsThirteenControlsInOrderWithoutRunningAHandler)
{
    PanelFixture f;
    auto& panel = *f.panel;

    // An assertion that ends the test, because the loop below dereferences the child it asks for,
    // and asking beyond the last one gives null.
    ASSERT_EQ (panel.getNumChildComponents(), 13);

    for (int i = 0; i < 13; ++i)
        EXPECT_EQ (panel.getChildComponent (i)->getComponentID(), controlIds[i]) << i;

    // The attachments give the controls their first values during construction. An empty text and
    // a lowered flag show that this ran no handler: the LENGTH handler, for one, would have left
    // both changed.
    EXPECT_TRUE (f.helpText.isEmpty());
    EXPECT_FALSE (f.processor->sequencerState.lengthChanged.get());

    // The LENGTH box: nine items with IDs 1 to 9, showing the parameter's "32".
    auto& box = f.lengthBox();
    ASSERT_EQ (box.getNumItems(), 9);
    const juce::StringArray items { "1", "2", "4", "6", "8", "12", "16", "24", "32" };

    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ (box.getItemText (i), items[i]);
        // IDs start at 1 since a ComboBox keeps 0 for no selection. The parameter counts from 0,
        // so its value 8 is ID 9, the text "32".
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    EXPECT_EQ (box.getSelectedId(), 9);

    // Knobs with and without a value box, and the SYNC switch.
    for (const auto* id : { "ATTACK.ID", "DECAY.ID", "SUSTAIN.ID", "RELEASE.ID" })
    {
        auto& knob = f.slider (id);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << id;
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::TextBoxBelow) << id;
        EXPECT_TRUE (knob.isTextBoxEditable()) << id;
        EXPECT_EQ (knob.getTextBoxWidth(), 50) << id;
        EXPECT_EQ (knob.getTextBoxHeight(), 20) << id;
        EXPECT_EQ (knob.getMouseDragSensitivity(), 800) << id;
        EXPECT_NE (lookOf<Brevant::LNF_BoundRotaryWhiteADSRSlider> (knob), nullptr) << id;
        EXPECT_EQ (&knob.getLookAndFeel(), &f.slider ("ATTACK.ID").getLookAndFeel()) << "one object for the four";
    }

    for (const auto* id : { "RATE.ID", "FILTERCUTOFF.ID", "PANAMOUNT.ID", "MIX.ID", "SWING.ID" })
    {
        auto& knob = f.slider (id);
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag) << id;
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox) << id;
        EXPECT_EQ (knob.getMouseDragSensitivity(), 800) << id;
        EXPECT_EQ (knob.getMinimum(), 0.0) << id;
        EXPECT_EQ (knob.getMaximum(), 1.0) << id;
    }

    // Four stops, one for each mode, as the sentences name them: 0 free, 1 dotted, 2 triplet, 3
    // straight. A new panel thus starts in straight playback.
    auto& sync = f.slider ("SYNC.ID");
    EXPECT_EQ (sync.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (sync.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (sync.getMouseDragSensitivity(), 800);
    EXPECT_EQ (sync.getMaximum(), 3.0);
    EXPECT_EQ (sync.getInterval(), 1.0);
    EXPECT_EQ (sync.getValue(), 3.0);
    EXPECT_NE (lookOf<Brevant::LNF_WhiteSliderSync> (sync), nullptr);

    // RATE keeps the parameter's own grid until it first moves.
    EXPECT_DOUBLE_EQ (f.slider ("RATE.ID").getInterval(), 0.01f);

    // Blue thumbs for RATE and MIX, red ones for cutoff, pan amount and swing.
    auto* blue = lookOf<Brevant::LNF_WhiteSliderGeneric> (f.slider ("RATE.ID"));
    auto* red = lookOf<Brevant::LNF_WhiteSliderGeneric> (f.slider ("FILTERCUTOFF.ID"));
    ASSERT_NE (blue, nullptr);
    ASSERT_NE (red, nullptr);
    EXPECT_NE (blue, red);
    EXPECT_EQ (blue->thumbColourIndex, 1);
    EXPECT_EQ (red->thumbColourIndex, 2);
    EXPECT_EQ (lookOf<Brevant::LNF_WhiteSliderGeneric> (f.slider ("MIX.ID")), blue);
    EXPECT_EQ (lookOf<Brevant::LNF_WhiteSliderGeneric> (f.slider ("PANAMOUNT.ID")), red);
    EXPECT_EQ (lookOf<Brevant::LNF_WhiteSliderGeneric> (f.slider ("SWING.ID")), red);

    // The LENGTH box's menu colours.
    auto* lengthLook = lookOf<Brevant::LNF_WhiteComboBoxLength> (box);
    ASSERT_NE (lengthLook, nullptr);
    EXPECT_EQ (lengthLook->popupBackgroundColour, juce::Colour (0xffdee4e4));
    EXPECT_EQ (lengthLook->highlightedItemBackgroundColour, juce::Colour (0xffd4dada));
    EXPECT_EQ (lengthLook->tickedItemBackgroundColour, juce::Colour (0xff303030));
    EXPECT_EQ (lengthLook->tickedItemTextColour, juce::Colour (0xffdee4e4));
    EXPECT_EQ (lengthLook->itemTextColour, juce::Colour (0xff303030)) << "left as it was";

    // The two toggles.
    for (const auto* id : { "FILTERMODE.ID", "REVERSE.ID" })
    {
        auto& toggle = f.button (id);
        EXPECT_TRUE (toggle.isToggleable()) << id;
        EXPECT_TRUE (toggle.getClickingTogglesState()) << id;
    }

    EXPECT_EQ (f.button ("FILTERMODE.ID").getButtonText(), "F");
    EXPECT_EQ (f.button ("REVERSE.ID").getButtonText(), "R");
    EXPECT_NE (lookOf<Brevant::LNF_WhiteTextButtonFilterMode> (f.button ("FILTERMODE.ID")), nullptr);
    EXPECT_NE (lookOf<Brevant::LNF_WhiteTextButtonReverse> (f.button ("REVERSE.ID")), nullptr);
}

TEST (GateControlsTest, EachControlIsBoundToItsOwnSequencesParameter)
{
    // The tag closes the parameter's ID, as in MIXS3 further down, so this panel must follow
    // ATTACKS5 and leave ATTACKS4 alone.
    PanelFixture f ("S5");

    struct Case { const char* id; const char* baseName; float value; };
    // RATE is tried with 1.0 because its handler moves the knob onto sevenths: 0.5 would not stay
    // 0.5, while 1.0 is a step of that grid.
    const Case cases[] {
        { "ATTACK.ID", "ATTACK", 0.25f }, { "DECAY.ID", "DECAY", 0.36f }, { "SUSTAIN.ID", "SUSTAIN", 0.5f },
        { "RELEASE.ID", "RELEASE", 0.64f }, { "SYNC.ID", "SYNC", 1.0f }, { "RATE.ID", "RATE", 1.0f },
        { "FILTERCUTOFF.ID", "FILTER_CUTOFF", 0.4f }, { "PANAMOUNT.ID", "PANAMOUNT", 0.6f },
        { "MIX.ID", "MIX", 0.7f }, { "SWING.ID", "SWING_AMOUNT", 0.2f },
    };

    for (const auto& c : cases)
    {
        f.set (c.baseName, c.value);
        EXPECT_NEAR (f.slider (c.id).getValue(), c.value, 1.0e-6) << c.id;

        // Another sequence's parameter leaves the control alone.
        auto* other = f.processor->valueTreeState.getParameter (juce::String (c.baseName) + "S4");
        // The values in the table all lie above 0, so a control that also listened to this
        // parameter would be seen dropping to its minimum.
        other->setValueNotifyingHost (0.0f);
        EXPECT_NEAR (f.slider (c.id).getValue(), c.value, 1.0e-6) << c.id;
    }

    // LENGTH holds an index, not a number of steps: 3 is the fourth item, "6". The same shift by
    // one makes ID 2 the value 1 below.
    f.set ("LENGTH", 3.0f);
    EXPECT_EQ (f.lengthBox().getText(), "6");
    f.set ("FILTER_MODE", 1.0f);
    EXPECT_TRUE (f.button ("FILTERMODE.ID").getToggleState());
    f.set ("REVERSE_MODE", 1.0f);
    EXPECT_TRUE (f.button ("REVERSE.ID").getToggleState());

    // And the other way: the user's change reaches the parameter.
    f.slider ("MIX.ID").setValue (0.25, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.value ("MIX"), 0.25f);
    f.lengthBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.value ("LENGTH"), 1.0f);
    // triggerClick posts the click as a message, so nothing has happened until the queue is
    // delivered. The toggle was on, hence 0 afterwards.
    f.button ("REVERSE.ID").triggerClick();
    dispatchPending();
    EXPECT_FLOAT_EQ (f.value ("REVERSE_MODE"), 0.0f);
}

TEST (GateControlsTest, EightPanelsShareOneHelpTextAndKeepToTheirSequences)
{
    // As the module holds them: one panel per sequence over one processor.
    MolvTests::ScopedTemporaryHome home;
    // The home is declared first and so outlives the processor that works in it. The panels come
    // last, since they point at the processor's state and at the help text.
    TemplateProcessor processor;
    juce::String helpText;
    std::vector<std::unique_ptr<Brevant::GateControlsComponent>> panels;

    for (int i = 0; i < 8; ++i)
    {
        panels.push_back (std::make_unique<Brevant::GateControlsComponent> (processor.valueTreeState, "S" + juce::String (i),
                                                                            &helpText, &processor.sequencerState,
                                                                            juce::StringPairArray()));
        panels.back()->setVisible (i == 6);
    }

    auto mixOf = [&panels] (int i) { return dynamic_cast<juce::Slider*> (panels[(size_t) i]->findChildWithID ("MIX.ID"))->getValue(); };

    processor.valueTreeState.getParameter ("MIXS3")->setValueNotifyingHost (0.4f);
    EXPECT_EQ (helpText, "Mix 40% wet / 60% dry.") << "a hidden panel's handler";

    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (mixOf (i), i == 3 ? 0.4 : 1.0, 1.0e-6) << i;

    // This setter takes the normalised value: 0 is the first item, which reads "1".
    processor.valueTreeState.getParameter ("LENGTHS7")->setValueNotifyingHost (0.0f);
    EXPECT_EQ (helpText, "1 steps.");
    EXPECT_TRUE (processor.sequencerState.lengthChanged.get());

    panels.clear();
}

//==============================================================================
TEST (GateControlsTest, ValueSentences)
{
    // Each control's value, as the host sets it, and the sentence it writes.
    // The first value moves the control away, so that the second is a change.
    struct Case { const char* baseName; float away; float value; const char* sentence; };
    // The cutoff figures fit a fourth power of the position: 20 + 20980 x 0.5^4 = 1331.25.
    // Envelope values are cut after three decimals, with an allowance for floats held a little
    // low, so that 0.80999994 reads 0.81 and not 0.809, while 0.0025 reads 0.002.
    const Case cases[] {
        { "ATTACK",        0.5f,  0.0025f, "Attack 0.002 seconds." },
        { "ATTACK",        0.5f,  0.25f,   "Attack 0.25 seconds." },
        { "ATTACK",        0.5f,  0.81f,   "Attack 0.81 seconds." },    // held as 0.80999994
        { "DECAY",         0.5f,  0.05f,   "Decay 0.05 seconds." },     // held as 0.049999997
        { "DECAY",         0.5f,  0.123f,  "Decay 0.123 seconds." },
        { "SUSTAIN",       0.5f,  0.0f,    "Sustain 0 level." },
        { "SUSTAIN",       0.5f,  0.3f,    "Sustain 0.3 level." },      // held as 0.29999998
        { "SUSTAIN",       0.5f,  0.37f,   "Sustain 0.37 level." },
        { "RELEASE",       0.5f,  1.0f,    "Release 1 seconds." },
        { "RELEASE",       0.5f,  0.4f,    "Release 0.4 seconds." },
        { "FILTER_CUTOFF", 0.2f,  1.0f,    "Filter cutoff 21000 hz." },
        { "FILTER_CUTOFF", 0.2f,  0.0f,    "Filter cutoff 20 hz." },
        { "FILTER_CUTOFF", 0.2f,  0.5f,    "Filter cutoff 1331.25 hz." },
        { "PANAMOUNT",     0.5f,  1.0f,    "Pan amount 100%." },
        { "PANAMOUNT",     0.5f,  0.0f,    "Pan amount 0%." },
        { "PANAMOUNT",     0.5f,  0.3f,    "Pan amount 30%." },
        { "MIX",           0.5f,  1.0f,    "Mix 100% wet / 0% dry." },
        { "MIX",           0.5f,  0.25f,   "Mix 25% wet / 75% dry." },
        { "MIX",           0.5f,  0.0f,    "Mix 0% wet / 100% dry." },
        { "MIX",           0.5f,  0.1f,    "Mix 10% wet / 90% dry." },
        { "MIX",           0.5f,  0.99f,   "Mix 99% wet / 1% dry." },
        { "SWING_AMOUNT",  0.5f,  0.0f,    "Swing 0%." },
        { "SWING_AMOUNT",  0.0f,  0.5f,    "Swing 50%." },
        { "SWING_AMOUNT",  0.0f,  0.86f,   "Swing 86%." },
        { "LENGTH",        0.0f,  8.0f,    "32 steps." },
        { "LENGTH",        8.0f,  0.0f,    "1 steps." },
        { "LENGTH",        8.0f,  5.0f,    "12 steps." },
        { "SYNC",          0.0f,  3.0f,    "Playback straight." },
        { "SYNC",          3.0f,  0.0f,    "Playback free." },
        { "SYNC",          3.0f,  1.0f,    "Playback dotted." },
        { "SYNC",          3.0f,  2.0f,    "Playback triplet." },
        { "FILTER_MODE",   0.0f,  1.0f,    "Filter Mode: highpass" },
        { "FILTER_MODE",   1.0f,  0.0f,    "Filter Mode: lowpass" },
    };

    // One panel serves the whole table, so a case starts from whatever the case before left
    // behind; the away value removes that dependence.
    PanelFixture f;

    for (const auto& c : cases)
    {
        f.set (c.baseName, c.away);
        // Written after the move away, whose own sentence would otherwise stay in the text and
        // could hide that the second change wrote nothing.
        f.helpText = "unchanged";
        f.set (c.baseName, c.value);
        EXPECT_EQ (f.helpText, c.sentence) << c.baseName << " " << c.value;
    }

    // REVERSE_MODE has no value sentence.
    f.helpText = "unchanged";
    f.set ("REVERSE_MODE", 1.0f);
    EXPECT_TRUE (f.button ("REVERSE.ID").getToggleState());
    EXPECT_EQ (f.helpText, "unchanged");
}

TEST (GateControlsTest, EveryHundredthReadsAsItself)
{
    // Single precision holds most hundredths a hair off (0.3 as 0.29999998);
    // the sentences still name the hundredth the host shows.
    PanelFixture f;

    const auto describe = [&f] (const char* baseName, float value)
    {
        // Setting a parameter to the value it already has runs no handler. The detour goes to 0.5,
        // or to 0.25 when 0.5 itself is wanted; that float is exact, so == is enough to find it.
        f.set (baseName, value == 0.5f ? 0.25f : 0.5f);
        f.set (baseName, value);
        return f.helpText;
    };

    for (int k = 0; k <= 100; ++k)
    {
        const auto value = static_cast<float> (k) / 100.0f;
        // Divided in double precision, so that 30 gives the text 0.3; the float set on the
        // parameter is a little off.
        const auto decimal = juce::String (k / 100.0);

        EXPECT_EQ (describe ("PANAMOUNT", value), "Pan amount " + juce::String (k) + "%.") << k;
        EXPECT_EQ (describe ("SWING_AMOUNT", value), "Swing " + juce::String (k) + "%.") << k;
        EXPECT_EQ (describe ("MIX", value), "Mix " + juce::String (k) + "% wet / " + juce::String (100 - k) + "% dry.") << k;
        EXPECT_EQ (describe ("SUSTAIN", value), "Sustain " + decimal + " level.") << k;
        EXPECT_EQ (describe ("DECAY", value), "Decay " + decimal + " seconds.") << k;
        EXPECT_EQ (describe ("RELEASE", value), "Release " + decimal + " seconds.") << k;
    }
}

TEST (GateControlsTest, EnvelopeSentencesCutTheKnobsValueToThreeDecimals)
{
    // The knob's own value, as a drag leaves it: truncated, never rounded.
    struct Case { const char* id; double value; const char* sentence; };
    const Case cases[] {
        { "ATTACK.ID",  0.0025,  "Attack 0.002 seconds." },
        { "DECAY.ID",   0.05,    "Decay 0.05 seconds." },
        { "DECAY.ID",   0.12399, "Decay 0.123 seconds." },
        { "DECAY.ID",   0.9999,  "Decay 0.999 seconds." },
        { "SUSTAIN.ID", 0.37,    "Sustain 0.37 level." },
        { "RELEASE.ID", 0.0009,  "Release 0 seconds." },
    };

    for (const auto& c : cases)
    {
        PanelFixture f;
        auto& knob = f.slider (c.id);
        // Set silently and followed by a direct call of the handler, so that the sentence comes
        // from the knob's value alone and the attachment is not told. 0.9999 has to read 0.999,
        // where rounding would give 1.
        knob.setValue (c.value, juce::dontSendNotification);
        knob.onValueChange();
        EXPECT_EQ (f.helpText, c.sentence) << c.id << " " << c.value;
    }
}

TEST (GateControlsTest, TruncatesInSinglePrecision)
{
    // Cut, never rounded, except for single precision's own error.
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (0.0025f)), "0.002");
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (0.12345f)), "0.123");
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (1.9999f)), "1.999");
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (16.50390625f)), "16.503");
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (21000.0f)), "21000");
    // This and the next line bracket the allowance: 0.049999997 lies a few billionths below 0.05
    // and reads as 0.05, while 0.0499995, half a millionth below, counts as a smaller number and
    // is cut.
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (0.049999997f)), "0.05");
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (0.0499995f)), "0.049");
    // At this size neighbouring floats lie about a thousandth or more apart, too far for a cut
    // after three decimals, so the value comes back unchanged.
    EXPECT_EQ (Brevant::GateControlsComponent::truncateToThreeDecimals (21000.0f), 21000.0f);
    EXPECT_EQ (Brevant::GateControlsComponent::truncateToThreeDecimals (12345.679f), 12345.679f);
    EXPECT_EQ (juce::String (Brevant::GateControlsComponent::truncateToThreeDecimals (std::numeric_limits<float>::quiet_NaN())), "0");
}

//==============================================================================
TEST (GateControlsTest, RateInEverySyncMode)
{
    struct Case { float sync; float rate; const char* sentence; };
    // In the synced modes the position picks one of eight notes: 0.75 x 7 = 5.25, cut to 5, is
    // 1/16. In free mode it gives a frequency from 1 to 50 hz: 1 + 49 x 0.75^4 = 16.5039, cut to
    // 16.503.
    const Case cases[] {
        { 3.0f, 0.75f, "Rate 1/16 beats." },
        { 3.0f, 0.0f,  "Rate 8 beats." },
        { 3.0f, 1.0f,  "Rate 1/64 beats." },
        { 1.0f, 0.75f, "Rate 1/16 dotted beats." },
        { 1.0f, 0.0f,  "Rate 8 dotted beats." },
        { 1.0f, 1.0f,  "Rate 1/64 dotted beats." },
        { 2.0f, 0.75f, "Rate 1/16 triple beats." },
        { 2.0f, 0.0f,  "Rate 8 triple beats." },
        { 2.0f, 1.0f,  "Rate 1/64 triple beats." },
        { 0.0f, 0.75f, "Rate 16.503hz." },
        { 0.0f, 0.0f,  "Rate 1hz." },
        { 0.0f, 1.0f,  "Rate 50hz." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("SYNC ") + juce::String (c.sync) + ", RATE " + juce::String (c.rate));
        PanelFixture f;
        // A panel starts with SYNC at 3, so setting 3 directly would change nothing. The step
        // aside makes the next line a real change for each mode.
        f.set ("SYNC", c.sync == 0.0f ? 1.0f : 0.0f);
        f.set ("SYNC", c.sync);

        // One move in the mode first, which gives RATE the mode's grid.
        f.set ("RATE", 0.5f);
        f.set ("RATE", c.rate);
        EXPECT_EQ (f.helpText, c.sentence);
        // In a synced mode the knob itself goes to the nearest step, for 0.75 about 0.714, but
        // that is not written back: the parameter still holds 0.75.
        EXPECT_FLOAT_EQ (f.value ("RATE"), c.rate) << "the parameter keeps its value";
        // An interval of 0 makes a Slider continuous. The other number is 1/7 in single precision,
        // widened to double.
        EXPECT_DOUBLE_EQ (f.slider ("RATE.ID").getInterval(), c.sync == 0.0f ? 0.0 : 0.1428571492433548);
    }
}

TEST (GateControlsTest, SyncedRateMovesInEightStepsThatReadTheirNoteNames)
{
    const char* const names[] { "8", "4", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };

    PanelFixture f;
    auto& rate = f.slider ("RATE.ID");
    rate.setValue (0.5, juce::sendNotificationSync);   // the first move sets the synced grid

    for (int k = 0; k < 8; ++k)
    {
        // A drag that ends anywhere near step k lands on it.
        for (const auto nudge : { -0.05, 0.0, 0.05 })
        {
            // Half a step is about 0.071, so a nudge of 0.05 either way still rounds to step k.
            // The limits keep the first and last step in range, as -0.05 would otherwise leave it.
            rate.setValue (juce::jlimit (0.0, 1.0, k / 7.0 + nudge), juce::sendNotificationSync);
            // Seven float steps add up to slightly more than 1 (1.00000004), so the last position
            // is capped by the range.
            EXPECT_DOUBLE_EQ (rate.getValue(), juce::jmin (1.0, k * 0.1428571492433548)) << k;
            // The first nudge brings the change and its sentence. The other two land on the same
            // step and run no handler, so the text has to stay as it is.
            EXPECT_EQ (f.helpText, juce::String ("Rate ") + names[k] + " beats.") << k << " " << nudge;
        }
    }

    // The reason for the single-precision step: the exact 1/7 would make the
    // sixth position read as the fifth.
    EXPECT_EQ (static_cast<int> (5 * (1.0 / 7.0) * 7.0), 4);
    EXPECT_EQ (Brevant::GateControlsComponent::rateNoteName (5), "1/16");

    // The parameter follows the knob to its own grid of hundredths.
    rate.setValue (5.0 / 7.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (f.value ("RATE"), 0.71f);
}

TEST (GateControlsTest, FreeAfterASyncedModeStaysSteppedUntilRateMoves)
{
    PanelFixture f;
    auto& rate = f.slider ("RATE.ID");

    f.set ("SYNC", 1.0f);
    // At this call the grid is still the parameter's. The handler then installs the sevenths and
    // the knob moves onto them: 0.3 x 7 = 2.1, step 2.
    rate.setValue (0.3, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (rate.getValue(), 2 * 0.1428571492433548);

    f.set ("SYNC", 0.0f);
    EXPECT_EQ (f.helpText, "Playback free.");
    EXPECT_DOUBLE_EQ (rate.getInterval(), 0.1428571492433548) << "SYNC leaves the grid alone";

    // The first move still lands on a step, then the knob is continuous.
    rate.setValue (0.55, juce::sendNotificationSync);
    // Snapping comes before the handler runs, so the old grid still applies: 0.55 x 7 = 3.85, step
    // 4. The handler then takes the grid away.
    EXPECT_DOUBLE_EQ (rate.getValue(), 4 * 0.1428571492433548);
    EXPECT_EQ (rate.getInterval(), 0.0);

    rate.setValue (0.75, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (rate.getValue(), 0.75);
    EXPECT_EQ (f.helpText, "Rate 16.503hz.");

    // And back to a synced mode: stepped again from the next move, which is
    // described from where the knob was taken before it snapped.
    f.set ("SYNC", 3.0f);
    EXPECT_EQ (rate.getInterval(), 0.0);
    rate.setValue (0.8, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (rate.getInterval(), 0.1428571492433548);
    // Now the order is reversed: 0.8 is accepted as it is, the handler sets the grid, and the knob
    // is pulled to step 6, since 0.8 x 7 = 5.6.
    EXPECT_DOUBLE_EQ (rate.getValue(), 6 * 0.1428571492433548);
    rate.setValue (0.75, juce::sendNotificationSync);
    EXPECT_EQ (f.helpText, "Rate 1/16 beats.");
    EXPECT_DOUBLE_EQ (rate.getValue(), 5 * 0.1428571492433548);
    EXPECT_FLOAT_EQ (f.value ("RATE"), 0.71f);
}

//==============================================================================
TEST (GateControlsTest, RateDoubleClickValueFollowsSyncAndTempo)
{
    PanelFixture f;
    auto& rate = f.slider ("RATE.ID");
    auto& state = f.processor->sequencerState;

    // Until SYNC first changes RATE keeps what its attachment gave it: the
    // parameter's default.
    EXPECT_TRUE (rate.isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (rate.getDoubleClickReturnValue(), 0.75);

    f.set ("SYNC", 0.0f);
    EXPECT_TRUE (rate.isDoubleClickReturnEnabled());
    EXPECT_EQ (rate.getDoubleClickReturnValue(), 0.0) << "120 bpm gives the lowest free rate";

    for (const auto sync : { 1.0f, 2.0f, 3.0f })
    {
        f.set ("SYNC", sync);
        EXPECT_EQ (rate.getDoubleClickReturnValue(), 0.75) << sync;
    }

    // Free at other tempos: two beats per step, as a position of the knob.
    struct Case { float bpm; double expected; };
    // The cases start from 120 divided by the tempo, as steps per second: 60 bpm gives 2, 20 gives
    // 6, 2.4 gives 50. The knob covers 1 to 50, so 240 bpm with 0.5 falls below it and ends at
    // position 0.
    const Case cases[] {
        { 60.0f,  std::pow ((2.0 - 1.0) / 49.0, 0.125) },
        { 20.0f,  std::pow ((6.0 - 1.0) / 49.0, 0.125) },
        { 2.4f,   1.0 },                                  // 50 steps per second, the top
        { 1.0f,   1.0 },                                  // beyond it: clamped
        { 240.0f, 0.0 },                                  // below the lowest rate: clamped
    };

    for (const auto& c : cases)
    {
        state.bpm = c.bpm;
        // The SYNC handler sets the double-click value, so a tempo written into the field is taken
        // up at the next SYNC change. Going to 3 and back to 0 makes one that ends in free mode.
        f.set ("SYNC", 3.0f);
        f.set ("SYNC", 0.0f);
        EXPECT_NEAR (rate.getDoubleClickReturnValue(), c.expected, 1.0e-6) << c.bpm;
    }

    // A tempo field that is no usable tempo still gives a value in range.
    for (const auto bpm : { 0.0f, -0.0f, -90.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        // Zero would be divided by, and its sign decides between the two infinities; NaN fails
        // ordered comparisons, so a clamp built on them may hand it through. Hence both the finite
        // check and the two bounds.
        state.bpm = bpm;
        f.set ("SYNC", 3.0f);
        f.set ("SYNC", 0.0f);
        const auto value = rate.getDoubleClickReturnValue();
        EXPECT_TRUE (std::isfinite (value)) << bpm;
        EXPECT_GE (value, 0.0) << bpm;
        EXPECT_LE (value, 1.0) << bpm;
    }
}

TEST (GateControlsTest, ValuesOutsideTheTablesFallBack)
{
    PanelFixture f;

    // No LENGTH item selected: an empty count, and the flag all the same.
    // (The attachment itself never leaves the box without an item: it turns
    // an empty selection into the first item.)
    auto& box = f.lengthBox();
    // Set silently, so that the attachment does not step in; the handler is then called by hand.
    box.setSelectedId (0, juce::dontSendNotification);
    box.onChange();
    EXPECT_EQ (f.helpText, " steps.");
    EXPECT_TRUE (f.processor->sequencerState.lengthChanged.get());
    EXPECT_FLOAT_EQ (f.value ("LENGTH"), 8.0f) << "the parameter keeps its length";

    // A SYNC value between or beyond the four modes: no playback sentence,
    // and the synced double-click value.
    auto& sync = f.slider ("SYNC.ID");
    auto& rate = f.slider ("RATE.ID");
    f.set ("SYNC", 0.0f);
    // The free value has to be in place first, or a later 0.75 would not show that the odd SYNC
    // value replaced it.
    ASSERT_EQ (rate.getDoubleClickReturnValue(), 0.0);

    // (The attachment snaps SYNC to a mode, so only the widget can hold one.)
    sync.setRange (0.0, 8.0, 0.5);
    for (const auto odd : { 1.5, 5.0 })
    {
        f.helpText = "unchanged";
        sync.setValue (odd, juce::dontSendNotification);
        sync.onValueChange();
        EXPECT_EQ (f.helpText, "unchanged") << odd;
        EXPECT_EQ (rate.getDoubleClickReturnValue(), 0.75) << odd;
        // The silent set kept the attachment out, so the parameter still says free.
        EXPECT_FLOAT_EQ (f.value ("SYNC"), 0.0f);
    }

    // RATE while SYNC holds such a value: the grid is the synced one, but
    // there is no note name to tell.
    f.helpText = "unchanged";
    // SYNC was left at 5 by the loop above. A value that is not free gets the stepped grid, but
    // the sentence needs one of the three synced modes.
    rate.setValue (0.2, juce::dontSendNotification);
    rate.onValueChange();
    EXPECT_EQ (f.helpText, "unchanged");
    EXPECT_DOUBLE_EQ (rate.getInterval(), 0.1428571492433548);
}

//==============================================================================
TEST (GateControlsTest, EveryLengthChangeRaisesTheFlag)
{
    PanelFixture f;
    auto& flag = f.processor->sequencerState.lengthChanged;

    // The user's choice.
    f.lengthBox().setSelectedId (5, juce::sendNotificationSync);
    EXPECT_TRUE (flag.get());
    EXPECT_EQ (f.helpText, "8 steps.");
    EXPECT_FLOAT_EQ (f.value ("LENGTH"), 4.0f);

    // Undo, once the change is in the state tree as the periodic flush puts it.
    f.processor->valueTreeState.copyState();
    ASSERT_TRUE (f.processor->undoManager.canUndo());
    // Nothing in this test lowers the flag but these assignments; without them an earlier change
    // would pass for the new one.
    flag = false;
    f.processor->undoManager.undo();
    EXPECT_TRUE (flag.get());
    EXPECT_FLOAT_EQ (f.value ("LENGTH"), 8.0f);
    EXPECT_EQ (f.helpText, "32 steps.");

    // The host's automation.
    flag = false;
    f.set ("LENGTH", 6.0f);
    EXPECT_TRUE (flag.get());
    EXPECT_EQ (f.helpText, "16 steps.");

    // No change, no flag.
    flag = false;
    // The value is read back and set again unchanged, so the handler has nothing to run for.
    f.set ("LENGTH", f.value ("LENGTH"));
    EXPECT_FALSE (flag.get());

    // Another sequence's length is not this panel's business.
    f.processor->valueTreeState.getParameter ("LENGTHS3")->setValueNotifyingHost (0.0f);
    EXPECT_FALSE (flag.get());
}

TEST (GateControlsTest, APresetLoadRunsTheChangedControlsHandlers)
{
    PanelFixture f;
    auto& presets = f.processor->presetManager;
    const auto folder = f.home.getFolder().getChildFile ("Music/Quorbel/Molv/PluginPresets");
    ASSERT_TRUE (folder.createDirectory());

    // A patch with another length, sync mode, rate and filter mode.
    f.set ("LENGTH", 2.0f);
    f.set ("SYNC", 0.0f);
    f.set ("RATE", 0.4f);
    f.set ("FILTER_MODE", 1.0f);
    // Saving takes the full path, while loading further down takes the bare name without the
    // extension, so the file must lie in the folder that the preset manager searches.
    presets.savePreset (folder.getChildFile ("Sparse.qob").getFullPathName());
    ASSERT_TRUE (folder.getChildFile ("Sparse.qob").existsAsFile());

    // A fresh panel over the defaults; then the load.
    f.panel.reset();
    // The defaults have to return before the load: a value that already matches the preset is no
    // change and would leave its handler silent. The old panel is gone by now, so these moves
    // write no sentence.
    for (const auto* name : { "LENGTH", "SYNC", "RATE", "FILTER_MODE" })
        f.parameter (name).setValueNotifyingHost (f.parameter (name).getDefaultValue());

    f.panel = std::make_unique<Brevant::GateControlsComponent> (f.processor->valueTreeState, f.tag, &f.helpText,
                                                                &f.processor->sequencerState, juce::StringPairArray());
    // Preparing the preset raised the flag; lowering it here means that what is seen later comes
    // from the load.
    f.processor->sequencerState.lengthChanged = false;
    f.helpText.clear();

    presets.loadPreset ("Sparse");
    dispatchPending();

    EXPECT_TRUE (f.processor->sequencerState.lengthChanged.get());
    EXPECT_EQ (f.lengthBox().getText(), "4");
    EXPECT_NE (f.slider ("RATE.ID").getInterval(), 0.01f) << "the RATE handler ran";
    EXPECT_EQ (f.slider ("RATE.ID").getDoubleClickReturnValue(), 0.0) << "the SYNC handler ran";
    EXPECT_TRUE (f.button ("FILTERMODE.ID").getToggleState());

    // The last handler to run leaves its sentence, and the test leaves the order of the parameters
    // open. RATE has two candidates: before SYNC arrives, 0.4 x 7 = 2.8 is step 2, 1/2 beats;
    // after it, 1 + 49 x 0.4^4 = 2.2544, cut to 2.254 hz.
    const juce::StringArray sentences { "4 steps.", "Playback free.", "Rate 1/2 beats.", "Rate 2.254hz.", "Filter Mode: highpass" };
    EXPECT_TRUE (sentences.contains (f.helpText)) << f.helpText;
}

TEST (GateControlsTest, AHiddenPanelFollowsTheHost)
{
    PanelFixture f;
    f.panel->setVisible (false);

    // On the message thread the handler runs at once.
    f.set ("PANAMOUNT", 0.3f);
    EXPECT_EQ (f.helpText, "Pan amount 30%.");

    // From the host's own thread it runs when the message loop delivers it.
    std::thread host ([&f] { f.set ("MIX", 0.6f); f.set ("LENGTH", 4.0f); });
    // After the join both values are set, but the controls have not followed yet, because the
    // message thread was waiting here.
    host.join();
    pumpMessages (50);

    EXPECT_NEAR (f.slider ("MIX.ID").getValue(), 0.6, 1.0e-6);
    EXPECT_EQ (f.lengthBox().getText(), "8");
    EXPECT_TRUE (f.processor->sequencerState.lengthChanged.get());
    // The help text keeps the later of the two sentences, and the test does not depend on which
    // update is delivered last.
    EXPECT_TRUE (f.helpText == "Mix 60% wet / 40% dry." || f.helpText == "8 steps.") << f.helpText;
}

//==============================================================================
TEST (GateControlsTest, HoverWritesTheHelpSentenceAndLeavingEmptiesIt)
{
    struct Case { const char* id; const char* sentence; };
    const Case cases[] {
        { "MIX.ID",          "Controls the sequence's mix." },
        { "FILTERCUTOFF.ID", "Applys a filter (lowpass or highpass) to sequence." },
        { "SYNC.ID",         "Selects a playback rate." },
        { "RELEASE.ID",      "Determines the release length per step sequence." },
        { "SUSTAIN.ID",      "Determines the sustain level per step." },
        { "DECAY.ID",        "Determines the decay length per step sequence." },
        { "ATTACK.ID",       "Determines the attack length per step sequence." },
        { "RATE.ID",         "Determines the playback mode." },
        { "LENGTH.ID",       "Determines the length of the sequence." },
        { "FILTERMODE.ID",   "Select the mode for the filter: lowpass or highpass." },
        { "PANAMOUNT.ID",    "Determines how much the pan controllers influence the signal." },
        { "REVERSE.ID",      "Toggle to reverse the input." },
        { "SWING.ID",        "Offsets every other beat to swing." },
    };

    PanelFixture f;

    for (const auto& c : cases)
    {
        auto& control = *f.panel->findChildWithID (c.id);
        f.hover (control);
        EXPECT_EQ (f.helpText, c.sentence) << c.id;

        // Pressing and releasing write nothing.
        f.panel->mouseDown (mouseEventFor (control));
        f.panel->mouseUp (mouseEventFor (control));
        EXPECT_EQ (f.helpText, c.sentence) << c.id;

        f.leave (control);
        EXPECT_TRUE (f.helpText.isEmpty()) << c.id;
    }

    // The panel's background and a knob's value box have no sentence: the
    // text stays as it was; leaving either empties it.
    auto& valueBox = PanelFixture::valueBox (f.slider ("ATTACK.ID"));
    EXPECT_TRUE (valueBox.getComponentID().isEmpty());

    // The two pointers differ in type, so the list names their common base; a plain braced list
    // could not be deduced.
    for (auto* component : std::initializer_list<juce::Component*> { f.panel.get(), &valueBox })
    {
        f.helpText = "Attack 0.3 seconds.";
        f.hover (*component);
        EXPECT_EQ (f.helpText, "Attack 0.3 seconds.");
        f.leave (*component);
        EXPECT_TRUE (f.helpText.isEmpty());
    }
}

TEST (GateControlsTest, ADragReplacesTheHelpSentenceUntilTheMouseLeaves)
{
    PanelFixture f;
    auto& release = f.slider ("RELEASE.ID");

    f.hover (release);
    ASSERT_EQ (f.helpText, "Determines the release length per step sequence.");

    for (const auto value : { 0.2, 0.31, 0.4 })
        release.setValue (value, juce::sendNotificationSync);

    // Releasing the button does not bring the help sentence back; the value stays readable until
    // the mouse leaves.
    f.panel->mouseUp (mouseEventFor (release));
    EXPECT_EQ (f.helpText, "Release 0.4 seconds.");

    f.leave (release);
    EXPECT_TRUE (f.helpText.isEmpty());
}

//==============================================================================
TEST (GateControlsTest, ValueBoxTextIsCheckedBeforeItReachesTheParameter)
{
    PanelFixture f;
    auto& attack = f.slider ("ATTACK.ID");
    auto& box = PanelFixture::valueBox (attack);
    auto& parameter = f.parameter ("ATTACK");

    f.set ("ATTACK", 0.36f);

    struct Case { const char* text; float expected; };
    // The rows build on each other: the two NaN texts must keep 0.25 because the row before them
    // set it, and the ordinary numbers in between move the value off 0, so that the next text read
    // as 0 is a change.
    const Case cases[] {
        { "0.49",         0.49f },
        { "",             0.0f },    // empty reads as 0
        { "0.36",         0.36f },
        { "abc",          0.0f },    // not a number reads as 0
        { "0.64",         0.64f },
        { "-0.5",         0.0f },    // below the range: its start
        { "12345678901",  1.0f },    // beyond it: its end
        { "1e30",         1.0f },
        { "0.25",         0.25f },
        { "nan",          0.25f },   // no number at all: the value stays
        { "-nan",         0.25f },
        { "inf",          1.0f },
    };

    for (const auto& c : cases)
    {
        box.setText (c.text, juce::sendNotificationSync);

        const auto value = f.value ("ATTACK");
        EXPECT_TRUE (std::isfinite (value)) << c.text;
        EXPECT_NEAR (value, c.expected, 1.0e-6) << c.text;
        EXPECT_NEAR (attack.getValue(), value, 1.0e-6) << c.text;
        // The box does not keep what was typed: after "abc" it shows the parameter's own text for
        // 0, and after "nan" the one for 0.25.
        EXPECT_EQ (box.getText(), parameter.getText (parameter.getValue(), 0)) << c.text;
    }
}

TEST (GateControlsTest, ValueBoxEditorTakesOnlyDigitsAndThePoint)
{
    PanelFixture f;
    auto& sustain = f.slider ("SUSTAIN.ID");
    auto& box = PanelFixture::valueBox (sustain);

    box.showEditor();
    auto* editor = box.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    // The editor takes its restrictions from the look-and-feel when it paints.
    editor->setBounds (box.getLocalBounds());
    paintToImage (*editor);

    editor->setText ({}, false);
    // The minus and the letter are dropped and the rest ends after seven characters: "12.3456789"
    // becomes "12.3456".
    editor->insertTextAtCaret ("-12a.3456789");
    EXPECT_EQ (editor->getText(), "12.3456");

    editor->setText ({}, false);
    editor->insertTextAtCaret (".5");
    // With false the typed text is kept and applied; true would discard it.
    box.hideEditor (false);
    EXPECT_FLOAT_EQ (f.value ("SUSTAIN"), 0.5f);
    EXPECT_EQ (f.helpText, "Sustain 0.5 level.");
}

//==============================================================================
TEST (GateControlsTest, LaysOutAtTwoSizes)
{
    struct Bounds { const char* id; juce::Rectangle<int> at962x153, at837x133; };
    // Both columns are written out, because the second is close to 0.87 times the first but
    // follows no single rounding: a y of 40 gives 34.8 and is listed as 35, an x of 349 gives
    // 303.7 and is listed as 303.
    const Bounds cases[] {
        { "RATE.ID",         { 50, 40, 50, 52 },   { 43, 35, 43, 45 } },
        { "LENGTH.ID",       { 50, 99, 50, 25 },   { 43, 86, 43, 21 } },
        { "SWING.ID",        { 149, 69, 40, 42 },  { 130, 60, 35, 36 } },
        { "SYNC.ID",         { 226, 48, 80, 80 },  { 197, 42, 70, 70 } },
        { "ATTACK.ID",       { 349, 40, 50, 83 },  { 303, 35, 43, 72 } },
        { "DECAY.ID",        { 416, 40, 50, 83 },  { 361, 35, 43, 72 } },
        { "SUSTAIN.ID",      { 483, 40, 50, 83 },  { 420, 35, 43, 72 } },
        { "RELEASE.ID",      { 550, 40, 50, 83 },  { 478, 35, 43, 72 } },
        { "FILTERCUTOFF.ID", { 654, 68, 45, 47 },  { 569, 59, 39, 41 } },
        { "PANAMOUNT.ID",    { 757, 68, 45, 47 },  { 658, 59, 39, 41 } },
        { "FILTERMODE.ID",   { 699, 61, 24, 12 },  { 608, 53, 20, 10 } },
        { "REVERSE.ID",      { 96, 22, 24, 24 },   { 84, 19, 20, 20 } },
        { "MIX.ID",          { 857, 60, 57, 59 },  { 745, 52, 49, 51 } },
    };

    PanelFixture f;

    for (const auto& c : cases)
        EXPECT_EQ (f.panel->findChildWithID (c.id)->getBounds(), c.at962x153) << c.id;

    f.panel->setSize (837, 133);

    for (const auto& c : cases)
        EXPECT_EQ (f.panel->findChildWithID (c.id)->getBounds(), c.at837x133) << c.id;
}

//==============================================================================
TEST (GateControlsTest, ADestroyedPanelHearsNothing)
{
    PanelFixture f;
    // The fixture keeps the processor and the help text, so a listener left registered would still
    // be called and leave its mark in the checks below.
    f.panel.reset();

    for (const auto* name : { "RATE", "ATTACK", "SYNC", "LENGTH", "FILTER_MODE", "REVERSE_MODE", "MIX" })
        f.parameter (name).setValueNotifyingHost (0.3f);

    dispatchPending();
    EXPECT_TRUE (f.helpText.isEmpty());
    EXPECT_FALSE (f.processor->sequencerState.lengthChanged.get());
}

TEST (GateControlsTest, DrawsItsControlsIntoTheArtworksWells)
{
    // The panel over its part of the background, as it sits in a 1000 x 500
    // editor: module at (0, 62), panel at (18, 224) inside it.
    const juce::Rectangle<int> panelArea { 18, 62 + 224, 962, 153 };
    auto face = MOLV_SKIN_IMAGE (Molv_Layout_png).decode();
    ASSERT_TRUE (face.isValid());
    ASSERT_EQ (face.getBounds(), juce::Rectangle<int> (0, 0, 1000, 500));
    // getClippedImage refers to the pixels of the whole picture; the copy makes the crop an image
    // of its own.
    const auto crop = face.getClippedImage (panelArea).createCopy();

    // Paints the artwork first and the panel over it, so that transparent parts of the controls
    // let the wells show. The panel needs no window for this.
    auto compose = [&] (Brevant::GateControlsComponent& panel)
    {
        juce::Image picture (juce::Image::ARGB, panelArea.getWidth(), panelArea.getHeight(), true);
        juce::Graphics g (picture);
        g.drawImageAt (crop, 0, 0);
        panel.paintEntireComponent (g, true);
        return picture;
    };

    PanelFixture f;
    const auto defaults = compose (*f.panel);

    // Every control draws something over the bare artwork.
    for (auto* child : f.panel->getChildren())
    {
        const auto bounds = child->getBounds();
        // Differences of up to 8 in a channel are ignored as faint. Images of unequal size would
        // give -1, which fails this check too.
        EXPECT_GT (countDifferentPixels (defaults.getClippedImage (bounds).createCopy(),
                                         crop.getClippedImage (bounds).createCopy(), 8), 0)
            << child->getComponentID();
    }

    // A patch of its own changes what the knobs, switches and box show.
    f.set ("LENGTH", 4.0f);
    // SYNC is set before RATE, so RATE is drawn on the synced grid: 0.2 x 7 = 1.4 puts the knob at
    // step 1, well away from its starting position at 0.75.
    f.set ("SYNC", 1.0f);
    f.set ("RATE", 0.2f);
    f.set ("ATTACK", 0.5f);
    f.set ("FILTER_MODE", 1.0f);
    f.set ("REVERSE_MODE", 1.0f);
    f.set ("MIX", 0.3f);
    const auto patched = compose (*f.panel);

    // The other six controls keep their defaults and would show no difference, so they are left
    // out.
    for (const auto* id : { "LENGTH.ID", "SYNC.ID", "RATE.ID", "ATTACK.ID", "FILTERMODE.ID", "REVERSE.ID", "MIX.ID" })
    {
        const auto bounds = f.panel->findChildWithID (id)->getBounds();
        EXPECT_GT (countDifferentPixels (defaults.getClippedImage (bounds).createCopy(),
                                         patched.getClippedImage (bounds).createCopy(), 8), 0) << id;
    }

    // MOLV_PICTURES names a folder for the pictures, to be looked at.
    if (const auto* folder = std::getenv ("MOLV_PICTURES"))
    {
        for (const auto& [name, image] : { std::pair { "controls-defaults.png", defaults }, std::pair { "controls-patched.png", patched } })
        {
            const auto file = juce::File (folder).getChildFile (name);
            // A FileOutputStream goes on writing at the end of an existing file, so an earlier
            // picture is removed first.
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }
    }
}

/*
 * Checks how a pan row lays out its 32 steps, binds them to parameters, describes their values and
 * disables those beyond the current length. The fixture builds one list for sequence S2 on a
 * processor and state record of its own and stops the row's timer. A test then writes the step and
 * length into that record and calls the callback itself, so a pass over the steps happens at a
 * known moment. Help text is read back from the string whose address the list was given. One test
 * opens the whole editor instead, to reach lists of other sequences.
 */
#include "ModuleTestSupport.h"
#include "editor/GateBidirectionalListComponent.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace EditorTests;
using namespace ModuleTests;

namespace
{
    // Sequence S2's pan list over a processor's parameters and a state record
    // of its own, ticked by hand.
    struct PanRowFixture
    {
        // The order of these members matters. The list takes the processor's tree and the
        // addresses of the text and the state, so it is declared last and destroyed first. The
        // home comes before the processor and outlives it.
        MolvTests::ScopedTemporaryHome home;
        TemplateProcessor processor;
        SequencerState state;
        juce::String helpText;
        Brevant::GateBidirectionalListComponent list { processor.valueTreeState, "S2", &helpText, &state, {} };

        PanRowFixture()
        {
            // Stopped before anything else, so that a real tick cannot slip in between two made by
            // tick().
            row().stopTimer();
            list.setBounds (0, 0, 700, 107);
        }

        Brevant::GateBidirectionalRowComponent& row()            { return list.getRow(); }
        Brevant::GateBidirectionalNodeComponent& node (int step) { return row().getNode (step); }

        // Both readings are stored before the single callback, so the row sees them as a pair. The
        // call is synchronous and its effects can be checked on return.
        void tick (int step, float length)
        {
            state.currentStep = step;
            state.lengthSteps = length;
            row().timerCallback();
        }

        void setPan (int step, float pan)
        {
            // The ID joins sequence and step without a separator: step 3 gives PAN_ROWS23 and step
            // 31 gives PAN_ROWS231. The value is normalised first because the host call takes 0 to
            // 1, while pan() reads back the plain value.
            auto& p = *processor.valueTreeState.getParameter ("PAN_ROWS2" + juce::String (step));
            p.setValueNotifyingHost (p.convertTo0to1 (pan));
        }

        float pan (int step)
        {
            return processor.valueTreeState.getRawParameterValue ("PAN_ROWS2" + juce::String (step))->load();
        }

        // Every node enabled and drawn normally exactly below the count.
        bool onlyFirstEnabled (int count)
        {
            // Two flags are compared per step, so a node that is disabled but still drawn as usual
            // fails too. For a count of 12, steps 0 to 11 must be enabled and 12 to 31 disabled;
            // 32 means that no step is disabled.
            for (int i = 0; i < 32; ++i)
                if (node (i).isEnabled() != (i < count) || node (i).hasDisabledLook() != (i >= count))
                    return false;

            return true;
        }
    };
}

TEST (PanRowTest, PlacesThirtyTwoFullHeightColumnsInFourGroups)
{
    struct Case { int width, height, side; std::vector<std::pair<int, int>> stepX; };
    // At width 700 a column is 20 wide and so is the gap after eight of them: step 7 ends at 160
    // and step 8 starts at 180, and 32 columns plus three gaps fill the 700. At 942 the last
    // column ends at 938, short of the edge. At 20 the columns have no width left but keep the
    // full height.
    const std::vector<Case> cases {
        { 700, 107, 20, { { 0, 0 }, { 7, 140 }, { 8, 180 }, { 16, 360 }, { 24, 540 }, { 31, 680 } } },
        { 942, 107, 26, { { 8, 241 }, { 16, 482 }, { 24, 723 }, { 31, 912 } } },
        { 20, 64, 0, { { 0, 0 }, { 31, 17 } } },
    };

    PanRowFixture f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        f.list.setBounds (0, 0, c.width, c.height);

        for (const auto& [step, x] : c.stepX)
            EXPECT_EQ (f.node (step).getBounds(), juce::Rectangle<int> (x, 0, c.side, c.height)) << "step " << step;

        for (int i = 0; i < 32; ++i)
            EXPECT_EQ (f.node (i).getSlider().getBounds(), f.node (i).getLocalBounds());
    }
}

TEST (PanRowTest, SlidersAreVerticalBoundAndBuiltWithoutText)
{
    PanRowFixture f;
    f.setPan (3, 0.5f);
    EXPECT_EQ (f.helpText, "Pan is left 25% / right 75%") << "a change of a built node is described";
    f.helpText = {};

    // A fresh list over values already set writes nothing while it is built.
    juce::String text;
    // This list shares the processor and state with the fixture's own list but writes to a
    // separate string, so the text it leaves can be told apart.
    Brevant::GateBidirectionalListComponent fresh (f.processor.valueTreeState, "S2", &text, &f.state, {});
    fresh.getRow().stopTimer();
    EXPECT_TRUE (text.isEmpty());

    auto& slider = fresh.getRow().getNode (3).getSlider();
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (slider.getMinimum(), -1.0);
    EXPECT_EQ (slider.getMaximum(), 1.0);
    EXPECT_DOUBLE_EQ (slider.getValue(), 0.5);
    EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), 0.0);
    EXPECT_EQ (slider.getComponentID(), "PAN.ID");
    EXPECT_FALSE (fresh.getRow().getNode (3).hasDisabledLook());

    // Moving the slider moves the parameter.
    slider.setValue (-0.25, juce::sendNotificationSync);
    // The right share is half of pan plus one: -0.25 gives 0.375, hence 37.5% on the right and
    // 62.5% on the left.
    EXPECT_FLOAT_EQ (f.pan (3), -0.25f);
    EXPECT_EQ (text, "Pan is left 62.5% / right 37.5%");
}

TEST (PanRowTest, PanValueText)
{
    struct Case { double pan; const char* text; };
    // Shares are rounded to one decimal and whole numbers drop it. For 0.123456 the right share is
    // 56.1728 and becomes 56.2. For -0.9999 it is 0.005 and becomes 0. The float 0.3 is slightly
    // off as a double and must still read 65, and 2.0 is treated like 1.0.
    const Case cases[] {
        { -1.0, "Pan is left 100% / right 0%" },
        { 0.0, "Pan is left 50% / right 50%" },
        { 1.0, "Pan is left 0% / right 100%" },
        { 0.25, "Pan is left 37.5% / right 62.5%" },
        { -0.5, "Pan is left 75% / right 25%" },
        { (double) 0.3f, "Pan is left 35% / right 65%" },
        { 0.123456, "Pan is left 43.8% / right 56.2%" },
        { -0.9999, "Pan is left 100% / right 0%" },
        { 2.0, "Pan is left 0% / right 100%" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Brevant::GateBidirectionalNodeComponent::panValueText (c.pan), c.text) << c.pan;

    // Between the ends the two shares add up to 100 and move one way only.
    double lastRight = -1.0;

    for (int i = 0; i <= 4000; ++i)
    {
        // One step of 1/2000 moves a share by 0.025, less than the 0.1 that the text can show.
        // Neighbours therefore often read the same, which is why the order check accepts equal
        // values.
        const auto pan = -1.0 + i / 2000.0;
        const auto text = Brevant::GateBidirectionalNodeComponent::panValueText (pan);
        const auto left = text.fromFirstOccurrenceOf ("left ", false, false).upToFirstOccurrenceOf ("%", false, false);
        const auto right = text.fromFirstOccurrenceOf ("right ", false, false).upToFirstOccurrenceOf ("%", false, false);

        // A text of "-0" would parse as zero and pass the sum check, so the sign is looked for in
        // the text itself.
        ASSERT_FALSE (left.startsWith ("-")) << text;
        ASSERT_FALSE (right.startsWith ("-")) << text;
        ASSERT_NEAR (left.getDoubleValue() + right.getDoubleValue(), 100.0, 1.0e-9) << text;
        ASSERT_GE (right.getDoubleValue(), lastRight) << text;
        lastRight = right.getDoubleValue();
    }
}

TEST (PanRowTest, EveryChangedStepIsDescribedInAnyList)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();

    // Hidden lists describe their changes too; the last change wins.
    fixture.setParameter ("PAN_ROWS60", 1.0f);
    EXPECT_EQ (editor.getHelpText(), "Pan is left 0% / right 100%");
    fixture.setParameter ("PAN_ROWS031", -1.0f);
    EXPECT_EQ (editor.getHelpText(), "Pan is left 100% / right 0%");

    // The same value again changes nothing and writes nothing.
    auto& helpText = const_cast<juce::String&> (editor.getHelpText());
    // The getter returns a reference to the editor's own string, so the marker is planted there
    // and a later write would replace it.
    helpText = "unchanged";
    fixture.setParameter ("PAN_ROWS031", -1.0f);
    EXPECT_EQ (editor.getHelpText(), "unchanged");
}

TEST (PanRowTest, LengthPassDisablesTheStepsBeyondIt)
{
    PanRowFixture f;

    // Length 32 at the first tick: no pass.
    f.tick (0, 32.0f);
    EXPECT_TRUE (f.onlyFirstEnabled (32));

    f.tick (0, 1.0f);
    EXPECT_TRUE (f.onlyFirstEnabled (1));
    EXPECT_EQ (f.row().getLastLength(), 1);

    f.tick (3, 12.0f);
    EXPECT_TRUE (f.onlyFirstEnabled (12));
    EXPECT_EQ (f.row().getLastStep(), 3);

    // Growing the length again must bring steps 12 to 31 back, not just disable further ones.
    f.tick (3, 32.0f);
    EXPECT_TRUE (f.onlyFirstEnabled (32));

    // The length flag means nothing to a pan row, and it stays raised.
    PanRowFixture g;
    g.tick (0, 8.0f);
    g.state.lengthChanged = true;
    // A marker: step 20 lies beyond length 8, so a pass over the nodes would disable it again.
    g.node (20).setEnabled (true);
    g.tick (0, 8.0f);
    EXPECT_TRUE (g.node (20).isEnabled()) << "a pass was made";
    EXPECT_TRUE (g.state.lengthChanged);
}

TEST (PanRowTest, OpeningWithAShorterLengthDisablesAtTheFirstTick)
{
    PanRowFixture f;
    EXPECT_TRUE (f.onlyFirstEnabled (32));
    f.tick (0, 6.0f);
    EXPECT_TRUE (f.onlyFirstEnabled (6));
}

TEST (PanRowTest, ADisabledStepIgnoresTheMouseButFollowsItsParameter)
{
    PanRowFixture f;
    f.tick (0, 4.0f);
    auto& slider = f.node (10).getSlider();
    // The slider has not been disabled itself: isEnabled() also answers false while a parent is
    // disabled.
    ASSERT_FALSE (slider.isEnabled());

    // One pixel below the top of a vertical slider is close to its maximum, so an accepted press
    // would move the pan well away from 0.
    const auto top = mouseEventAt (slider, { (float) slider.getWidth() / 2.0f, 1.0f });
    slider.mouseDown (top);
    slider.mouseDrag (top);
    slider.mouseUp (top);
    EXPECT_FLOAT_EQ (f.pan (10), 0.0f);

    f.setPan (10, -0.5f);
    EXPECT_DOUBLE_EQ (slider.getValue(), -0.5);

    // An enabled step takes the press.
    auto& enabled = f.node (2).getSlider();
    enabled.mouseDown (mouseEventAt (enabled, { (float) enabled.getWidth() / 2.0f, 1.0f }));
    enabled.mouseUp (mouseEventAt (enabled, { (float) enabled.getWidth() / 2.0f, 1.0f }));
    EXPECT_GT (f.pan (2), 0.5f);
}

TEST (PanRowTest, BadReadingsTouchNothingAndTheRowRecovers)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { int step; float length; };
    // A row holds steps 0 to 31 and lengths up to 32. Each pair breaks at least one of these
    // limits or is not a finite number, and one such half is enough for the whole pair to be
    // ignored.
    const Case cases[] { { 40, 16.0f }, { -1, 16.0f }, { 3, nan }, { 3, 0.0f }, { 3, -2.0f }, { 3, 64.0f },
                         { 3, std::numeric_limits<float>::infinity() }, { 99, nan } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.step) + ", " + juce::String (c.length));
        PanRowFixture f;
        f.tick (3, 16.0f);

        // Repeated, so that a bad reading remembered on one tick and acted on at the next would
        // show.
        for (int i = 0; i < 3; ++i)
            f.tick (c.step, c.length);

        EXPECT_TRUE (f.onlyFirstEnabled (16));
        EXPECT_EQ (f.row().getLastLength(), 16);
        EXPECT_EQ (f.row().getLastStep(), 3);

        f.tick (4, 24.0f);
        EXPECT_TRUE (f.onlyFirstEnabled (24));
        EXPECT_EQ (f.row().getLastStep(), 4);
    }
}

TEST (PanRowTest, Sentences)
{
    PanRowFixture f;
    auto& node = f.node (7);
    auto& slider = node.getSlider();
    const juce::String sentence ("Set the pan for the gate.");

    // Entering or releasing over the step or its slider, whatever the ID.
    for (auto* source : { static_cast<juce::Component*> (&slider), static_cast<juce::Component*> (&node) })
    {
        f.helpText = {};
        node.mouseEnter (mouseEventAt (*source));
        EXPECT_EQ (f.helpText, sentence);

        f.helpText = {};
        node.mouseUp (mouseEventAt (*source));
        EXPECT_EQ (f.helpText, sentence);

        node.mouseExit (mouseEventAt (*source));
        EXPECT_TRUE (f.helpText.isEmpty());
    }

    // A press writes nothing; a drag writes the value; the release the sentence.
    f.helpText = "unchanged";
    node.mouseDown (mouseEventAt (slider));
    EXPECT_EQ (f.helpText, "unchanged");

    slider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (f.helpText, "Pan is left 25% / right 75%");
    node.mouseUp (mouseEventAt (slider));
    EXPECT_EQ (f.helpText, sentence);

    // The pan row's own area carries no ID: the gate sentence does not fit it.
    auto& row = f.row();
    EXPECT_TRUE (row.getComponentID().isEmpty());
    f.helpText = "unchanged";
    // At width 700 the point x = 170 lies in the gap between step 7, which ends at 160, and step
    // 8, which starts at 180.
    row.mouseEnter (mouseEventAt (row, { 170.0f, 50.0f }));
    row.mouseDown (mouseEventAt (row, { 170.0f, 50.0f }));
    EXPECT_EQ (f.helpText, "unchanged");
    row.mouseExit (mouseEventAt (row));
    EXPECT_TRUE (f.helpText.isEmpty());

    f.helpText = "unchanged";
    f.list.mouseExit (mouseEventAt (f.list));
    EXPECT_TRUE (f.helpText.isEmpty());
}

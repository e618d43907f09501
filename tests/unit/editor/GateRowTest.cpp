/*
 * Drives the 32 step buttons of an amplitude row by hand and checks their layout, pictures,
 * enabled range and help text. Most tests build a fixture, write a playing step and a length into
 * its shared state, call the row's timer callback directly, and read the nodes back as a
 * 32-character string, a marked step and an enabled range. Clicks and parameter changes come in
 * from the other side, through a node's button or the processor's parameters. The order of ticks
 * matters, because the row compares each reading with the last one it accepted. One test instead
 * shares a single state among the rows of a whole module.
 */
#include "ModuleTestSupport.h"
#include "editor/GateListComponent.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace EditorTests;
using namespace ModuleTests;

namespace
{
    // One reading for the row's timer callback. Nothing is checked here, so tests can pass steps
    // and lengths outside the valid range, NaN included.
    struct Tick
    {
        int step;
        float length;
        // Defaults to false so that { 5, 32.0f } means a plain tick, where the row has to notice a
        // change from the values alone.
        bool lengthChanged = false;
    };

    // Sequence S0's amplitude list over a processor's parameters and a state
    // record of its own, ticked by hand. Steps 2, 9 and 30 are off.
    struct AmpRowFixture
    {
        // Members are destroyed in reverse order, so the list goes first, while the state, help
        // text and processor it was given still exist. The temporary home comes before the
        // processor and outlives it.
        MolvTests::ScopedTemporaryHome home;
        TemplateProcessor processor;
        SequencerState state;
        juce::String helpText;
        std::unique_ptr<Brevant::GateListComponent> list;

        AmpRowFixture()
        {
            // Runs before the list exists, so the nodes must pick up these three off steps from
            // the parameters while being built, not from a change message.
            for (const int step : { 2, 9, 30 })
                setStep (step, false);

            list = std::make_unique<Brevant::GateListComponent> (processor.valueTreeState, "S0", &helpText, &state,
                                                                 juce::StringPairArray());
            // Without this the row's own timer could fire while messages are dispatched and make a
            // pass between two manual ticks.
            row().stopTimer();
            list->setBounds (0, 0, 942, 30);
        }

        Brevant::GateRowComponent& row()              { return list->getRow(); }
        Brevant::GateNodeComponent& node (int step)   { return row().getNode (step); }

        void setStep (int step, bool on)
        {
            auto& p = *processor.valueTreeState.getParameter ("AMP_ROWS0" + juce::String (step));
            // Goes through the host-notifying setter so that listeners hear the change, as they
            // would with automation.
            p.setValueNotifyingHost (on ? 1.0f : 0.0f);
        }

        bool stepIsOn (int step)
        {
            return processor.valueTreeState.getRawParameterValue ("AMP_ROWS0" + juce::String (step))->load() >= 0.5f;
        }

        // Writes the reading first and then runs one callback synchronously, so its effect can be
        // checked as soon as this returns.
        void tick (const Tick& t)
        {
            state.currentStep = t.step;
            state.lengthSteps = t.length;

            // The flag is raised here but not lowered when the tick has none. A flag the row left
            // pending therefore survives into later ticks, which the bad-reading test relies on.
            if (t.lengthChanged)
                state.lengthChanged = true;

            row().timerCallback();
        }

        // Each node's gateState as one character, in step order.
        juce::String gates()
        {
            // The digits are 0 for off, 1 for on, 2 for the playing mark and 3 for a step beyond
            // the length. "11012111" thus has step 2 off and step 4 playing.
            juce::String text;

            for (int i = 0; i < 32; ++i)
                text << juce::String (node (i).getGateState());

            return text;
        }

        int enabledCount()
        {
            int count = 0;

            for (int i = 0; i < 32; ++i)
                count += node (i).isEnabled() ? 1 : 0;

            return count;
        }

        // Stricter than comparing enabledCount(): with a count of 8, step 7 must be enabled and
        // step 8 disabled, so eight enabled steps in the wrong places fail.
        bool onlyFirstEnabled (int count)
        {
            for (int i = 0; i < 32; ++i)
                if (node (i).isEnabled() != (i < count))
                    return false;

            return true;
        }

        // The one node marked as the playing step, -1 for none, -2 for several.
        int marked()
        {
            int found = -1;

            for (int i = 0; i < 32; ++i)
                if (node (i).isShownAsCurrentStep())
                    found = found == -1 ? i : -2;

            return found;
        }
    };

    // Groups of eight, spaces dropped.
    juce::String gates (const char* grouped)    { return juce::String (grouped).removeCharacters (" "); }
}

TEST (GateRowTest, PlacesThirtyTwoSquareStepsInFourGroups)
{
    struct Case { int width, side; std::vector<std::pair<int, int>> stepX; };
    // The numbers fit 32 steps plus three gaps, each a thirty-fifth of the width. At 942 that is
    // 26.9, so the side is 26, and step 31 starts at 834 plus three gaps of 26, which is 912. At
    // 34 the side rounds down to 0 while the positions still spread out.
    const std::vector<Case> cases {
        { 700, 20, { { 0, 0 }, { 1, 20 }, { 7, 140 }, { 8, 180 }, { 16, 360 }, { 24, 540 }, { 31, 680 } } },
        { 942, 26, { { 0, 0 }, { 8, 241 }, { 16, 482 }, { 24, 723 }, { 31, 912 } } },
        { 34, 0, { { 0, 0 }, { 8, 7 }, { 31, 30 } } },
        { 0, 0, { { 0, 0 }, { 31, 0 } } },
    };

    AmpRowFixture f;

    // One fixture is resized again and again, so each layout must come from the new width alone,
    // whatever the previous one was.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        f.list->setBounds (0, 0, c.width, 30);
        EXPECT_EQ (f.row().getBounds(), juce::Rectangle<int> (0, 0, c.width, 30));

        for (const auto& [step, x] : c.stepX)
            EXPECT_EQ (f.node (step).getBounds(), juce::Rectangle<int> (x, 0, c.side, c.side)) << "step " << step;

        for (int i = 0; i < 32; ++i)
            EXPECT_EQ (f.node (i).getButton().getBounds(), f.node (i).getLocalBounds());
    }
}

TEST (GateRowTest, NodesStartFromTheirParameters)
{
    AmpRowFixture f;
    EXPECT_EQ (f.gates(), gates ("11011111 10111111 11111111 11111101"));
    // No tick has run yet, so no length has been applied and off steps still count as enabled.
    EXPECT_EQ (f.enabledCount(), 32);
    EXPECT_EQ (f.marked(), -1);
    EXPECT_EQ (f.node (2).getSavedToggleState(), 0);
    EXPECT_EQ (f.node (3).getSavedToggleState(), 1);
    EXPECT_EQ (f.node (9).getButton().getButtonText(), "9");
    EXPECT_EQ (f.node (9).getButton().getComponentID(), "GATE.NODE.ID");
    EXPECT_TRUE (f.helpText.isEmpty()) << "building the nodes writes nothing";
}

TEST (GateRowTest, StepAndLengthPasses)
{
    struct Case
    {
        const char* what;
        std::vector<Tick> before;
        Tick tick;
        const char* gates;
        int enabled;
        // This can name a node whose digit is not 2. A length pass repaints the digits but leaves
        // the mark, so step 3 with length 8 gives 3 here and a 1 in the string.
        int marked;
        bool lengthChangedAfter;
    };

    // A tick handles the step first and the length second. Going from step 19 to step 20 with
    // length 8 marks 20 under the old length of 32, then the length pass darkens it to 3. A step
    // is marked when it differs from the last one and lies within the length in force, so opening
    // at step 0 marks nothing, and step 22 under length 8 leaves the mark on 20.
    const std::vector<Case> cases {
        { "opening at step 0 marks nothing", {}, { 0, 32.0f },
          "11011111 10111111 11111111 11111101", 32, -1, false },
        { "a new step is marked", {}, { 5, 32.0f },
          "11011211 10111111 11111111 11111101", 32, 5, false },
        { "an off step shows the playing mark too", { { 5, 32.0f } }, { 9, 32.0f },
          "11011111 12111111 11111111 11111101", 32, 9, false },
        { "the mark moves on and the off step shows off again", { { 9, 32.0f } }, { 10, 32.0f },
          "11011111 10211111 11111111 11111101", 32, 10, false },
        { "opening with length 8 disables the rest", {}, { 0, 8.0f },
          "11011111 33333333 33333333 33333333", 8, -1, false },
        { "a length pass replaces the playing mark with the step's state", {}, { 3, 8.0f },
          "11011111 33333333 33333333 33333333", 8, 3, false },
        { "the mark comes back at the next step", { { 3, 8.0f } }, { 4, 8.0f },
          "11012111 33333333 33333333 33333333", 8, 4, false },
        { "the length flag alone makes a pass", { { 5, 32.0f } }, { 5, 32.0f, true },
          "11011111 10111111 11111111 11111101", 32, 5, false },
        { "the flag with a new length makes one pass", { { 5, 32.0f } }, { 5, 16.0f, true },
          "11011111 10111111 33333333 33333333", 16, 5, false },
        { "a playing step beyond a shortened length marks nothing",
          { { 20, 32.0f }, { 20, 8.0f } }, { 22, 8.0f },
          "11011111 33333333 33333333 33333333", 8, 20, false },
        { "back within the length the step is marked and the old one stays dark",
          { { 20, 32.0f }, { 20, 8.0f }, { 22, 8.0f } }, { 4, 8.0f },
          "11012111 33333333 33333333 33333333", 8, 4, false },
        { "shortened in the same tick as the step moved beyond",
          { { 19, 32.0f } }, { 20, 8.0f },
          "11011111 33333333 33333333 33333333", 8, 20, false },
        { "and the step after that wraps",
          { { 19, 32.0f }, { 20, 8.0f } }, { 0, 8.0f },
          "21011111 33333333 33333333 33333333", 8, 0, false },
        { "length 1 enables only step 0", {}, { 0, 1.0f },
          "13333333 33333333 33333333 33333333", 1, -1, false },
        { "length 32 again enables every step", { { 0, 1.0f } }, { 0, 32.0f },
          "11011111 10111111 11111111 11111101", 32, -1, false },
        { "a step at the last of 32", {}, { 31, 32.0f },
          "11011111 10111111 11111111 11111102", 32, 31, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new fixture per case, since the remembered step and length would otherwise carry over
        // from the case before.
        AmpRowFixture f;

        for (const auto& t : c.before)
            f.tick (t);

        f.tick (c.tick);
        EXPECT_EQ (f.gates(), gates (c.gates));
        EXPECT_TRUE (f.onlyFirstEnabled (c.enabled)) << f.enabledCount() << " enabled";
        EXPECT_EQ (f.marked(), c.marked);
        EXPECT_EQ ((bool) f.state.lengthChanged, c.lengthChangedAfter);
        // The last step follows the reading even when nothing gets marked, as with step 22 under
        // length 8.
        EXPECT_EQ (f.row().getLastStep(), c.tick.step);
        EXPECT_EQ (f.row().getLastLength(), (int) c.tick.length);
    }
}

TEST (GateRowTest, ClickingThePlayingStepShowsItsNewStateAtOnce)
{
    AmpRowFixture f;
    f.tick ({ 5, 32.0f });
    ASSERT_EQ (f.node (5).getGateState(), 2);

    f.node (5).getButton().triggerClick();
    // triggerClick() only posts a message, so the click has no effect until the queue is run.
    dispatchPending();
    EXPECT_FALSE (f.stepIsOn (5));
    EXPECT_EQ (f.node (5).getGateState(), 0);
    // The click replaces the playing picture with the off state, but the node still counts as the
    // current step. Picture and mark are separate things.
    EXPECT_TRUE (f.node (5).isShownAsCurrentStep());

    // The mark comes back only when the step plays again.
    f.tick ({ 6, 32.0f });
    // Leaving step 5 redraws it from its toggled state, so it stays 0 instead of returning to the
    // 1 it had before the click.
    EXPECT_EQ (f.node (5).getGateState(), 0);
    EXPECT_EQ (f.node (6).getGateState(), 2);
    f.tick ({ 5, 32.0f });
    EXPECT_EQ (f.node (5).getGateState(), 2);

    // Clicking again turns it back on.
    f.node (6).getButton().triggerClick();
    dispatchPending();
    EXPECT_FALSE (f.stepIsOn (6));
    EXPECT_EQ (f.node (6).getGateState(), 0);
}

TEST (GateRowTest, StepsBeyondTheLengthTakeNoClicksButFollowTheirParameter)
{
    AmpRowFixture f;
    f.tick ({ 0, 8.0f });
    ASSERT_EQ (f.node (10).getGateState(), 3);

    f.node (10).getButton().triggerClick();
    dispatchPending();
    EXPECT_TRUE (f.stepIsOn (10)) << "a disabled step takes no click";
    EXPECT_EQ (f.node (10).getGateState(), 3);

    // Automation, a preset or undo: the picture follows, the step stays disabled
    // and dark again at the next length pass.
    f.setStep (10, false);
    // No dispatch is needed here: a parameter change reaches the node within the call, and it
    // overwrites the 3 although the step is disabled.
    EXPECT_EQ (f.node (10).getGateState(), 0);
    EXPECT_FALSE (f.node (10).isEnabled());
    // Step and length are the same as before, so the raised flag is what forces this pass.
    f.tick ({ 0, 8.0f, true });
    EXPECT_EQ (f.node (10).getGateState(), 3);

    // A parameter change within the length shows at once.
    f.setStep (3, false);
    EXPECT_EQ (f.node (3).getGateState(), 0);
    f.setStep (3, true);
    EXPECT_EQ (f.node (3).getGateState(), 1);
}

TEST (GateRowTest, BadReadingsTouchNothingAndTheRowRecovers)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    struct Case { const char* what; Tick bad; };
    // Valid steps are 0 to 31 and valid lengths 1 to 32, so 0.5 is refused as well as 0. The
    // entries with a bad length mostly keep step 5, so the length alone is at fault.
    const Case cases[] {
        { "step 32", { 32, 32.0f } },
        { "step 40", { 40, 32.0f } },
        { "step -1", { -1, 32.0f } },
        { "lowest step", { std::numeric_limits<int>::min(), 32.0f } },
        { "highest step", { std::numeric_limits<int>::max(), 32.0f } },
        { "NaN length", { 5, nan } },
        { "NaN length with the flag", { 5, nan, true } },
        { "length 0", { 5, 0.0f } },
        { "length 0.5", { 5, 0.5f } },
        { "length -3", { 5, -3.0f } },
        { "length 33", { 5, 33.0f } },
        { "infinite length", { 5, inf } },
        { "negative infinite length", { 5, -inf } },
        { "huge length", { 5, 3.0e38f } },
        { "everything wrong", { 99, nan, true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        AmpRowFixture f;
        f.tick ({ 5, 32.0f });

        // Repeated so that a bad reading cannot slip in on a later tick by looking unchanged.
        for (int i = 0; i < 3; ++i)
            f.tick (c.bad);

        EXPECT_EQ (f.gates(), gates ("11011211 10111111 11111111 11111101"));
        EXPECT_EQ (f.enabledCount(), 32);
        EXPECT_EQ (f.marked(), 5);
        EXPECT_EQ (f.row().getLastLength(), 32);
        EXPECT_EQ (f.row().getLastStep(), 5);
        EXPECT_EQ ((bool) f.state.lengthChanged, c.bad.lengthChanged) << "a raised flag waits for a valid length";

        // This tick raises no flag itself, so a flag left pending by the bad readings must be
        // cleared by its valid length. Step 6 shows 1 and not 2, because the change to 16 repaints
        // it in the same tick.
        f.tick ({ 6, 16.0f });
        EXPECT_EQ (f.gates(), gates ("11011111 10111111 33333333 33333333"));
        EXPECT_TRUE (f.onlyFirstEnabled (16));
        EXPECT_EQ (f.marked(), 6);
        EXPECT_FALSE (f.state.lengthChanged);

        f.tick ({ 7, 16.0f });
        EXPECT_EQ (f.gates(), gates ("11011112 10111111 33333333 33333333"));
        EXPECT_EQ (f.marked(), 7);
    }
}

TEST (GateRowTest, LengthFlagIsTakenByTheFirstAmplitudeRowOnlyAndNeverByPanRows)
{
    MolvTests::ScopedTemporaryHome home;
    TemplateProcessor processor;
    SequencerState state;
    juce::String helpText;
    Brevant::ComponentModule module (processor.valueTreeState, &helpText, &state, {});
    // All rows share one state, so a running timer could take the flag before the test does.
    stopRowTimers (module);

    // Every amplitude row marks step 5.
    state.currentStep = 5;

    // Gives every amplitude row a 2 at step 5. A later length pass turns it into 1, which makes it
    // visible which rows made one.
    for (int i = 0; i < 8; ++i)
        module.getAmpList (i).getRow().timerCallback();

    state.lengthChanged = true;

    for (int i = 0; i < 8; ++i)
        module.getPanList (i).getRow().timerCallback();

    EXPECT_TRUE (state.lengthChanged) << "pan rows never read the flag";

    // Row 3 (hidden) runs first, takes the flag and makes its pass; the others
    // make none.
    module.getAmpList (3).getRow().timerCallback();
    EXPECT_FALSE (state.lengthChanged);

    // The step has not moved, so this round redraws no marks, and row 3 keeps the 1 from its pass.
    for (int i = 0; i < 8; ++i)
        module.getAmpList (i).getRow().timerCallback();

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (module.getAmpList (i).getRow().getNode (5).getGateState(), i == 3 ? 1 : 2) << "row " << i;
}

TEST (GateRowTest, Sentences)
{
    AmpRowFixture f;
    auto& node = f.node (4);
    auto& button = node.getButton();
    const juce::String sentence ("Click to toggle gate on or off.");

    using Handler = void (Brevant::GateNodeComponent::*) (const juce::MouseEvent&);

    for (const Handler handler : { &Brevant::GateNodeComponent::mouseEnter, &Brevant::GateNodeComponent::mouseDown,
                                   &Brevant::GateNodeComponent::mouseUp })
    {
        // Emptied before each handler, so that each one has to write the sentence itself.
        f.helpText = {};
        (node.*handler) (mouseEventAt (button));
        EXPECT_EQ (f.helpText, sentence);

        // Only the button's events carry the ID.
        f.helpText = "unchanged";
        (node.*handler) (mouseEventAt (node));
        // A placeholder text is used because an empty one could not tell a handler that wrote
        // nothing from one that cleared the text.
        EXPECT_EQ (f.helpText, "unchanged");
    }

    node.mouseExit (mouseEventAt (button));
    EXPECT_TRUE (f.helpText.isEmpty());

    // The row's own area (a gap between groups) explains the steps too.
    auto& row = f.row();
    EXPECT_EQ (row.getComponentID(), "GATE.ROW.ID");

    for (const auto press : { &Brevant::GateRowComponent::mouseEnter, &Brevant::GateRowComponent::mouseDown,
                              &Brevant::GateRowComponent::mouseUp })
    {
        // At width 942 step 7 ends at 188 + 26 = 214 and step 8 starts at 241, so x = 220 lies in
        // the first gap.
        f.helpText = {};
        (row.*press) (mouseEventAt (row, { 220.0f, 10.0f }));
        EXPECT_EQ (f.helpText, sentence);
    }

    row.mouseExit (mouseEventAt (row));
    EXPECT_TRUE (f.helpText.isEmpty());

    // The text was just cleared by the row, so it is filled again to show that the list's own exit
    // handler clears it too.
    f.helpText = "unchanged";
    f.list->mouseExit (mouseEventAt (*f.list));
    EXPECT_TRUE (f.helpText.isEmpty());
}

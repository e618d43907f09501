/*
 * Exercises the component module both on its own and inside a whole editor: its layout, the tab
 * selector, the switching of sequences, the help sentences and the repaints of playing steps. A
 * change of SEQUENCE updates the selected sequence and the help text first and leaves the switch
 * of the visible lists and panels pending until the module paints. Tests that change the sequence
 * therefore paint before they ask which one is shown. Where repaints are counted, the row timers
 * are stopped and their callbacks run by hand.
 */
#include "ModuleTestSupport.h"
#include "lookandfeel/SkinImage.h"

#include <gtest/gtest.h>

#include <thread>

using namespace EditorTests;
using namespace ModuleTests;

namespace
{
    // A module on its own, as the editor builds it.
    struct ModuleFixture
    {
        // The order of the members matters. The home is in place before the processor is built,
        // and the module, which is given pointers to the help text and the sequencer state, is
        // built last and destroyed first.
        MolvTests::ScopedTemporaryHome home;
        TemplateProcessor processor;
        juce::String helpText;
        Brevant::ComponentModule module { processor.valueTreeState, &helpText, &processor.sequencerState, {} };

        // With the timers stopped, no row polls the sequencer state while a test dispatches
        // messages.
        ModuleFixture()    { stopRowTimers (module); }

        float sequence()    { return processor.valueTreeState.getRawParameterValue ("SEQUENCE")->load(); }
    };

    // A press on the selector's slider as the framework delivers it: the
    // slider's own handling first, then the selector as its mouse listener.
    void pressSelector (Brevant::GateSequenceComponent& selector, int x)
    {
        // Both handlers get the same event, in the slider's coordinates. That suits the selector
        // as well, because the slider starts at its left edge and has its full width.
        auto& slider = selector.getSequenceSlider();
        const auto press = mouseEventAt (slider, { (float) x, (float) slider.getHeight() / 2.0f });
        slider.mouseDown (press);
        selector.mouseDown (press);
        slider.mouseUp (press);
    }

    void paintModule (Brevant::ComponentModule& module)
    {
        // An image needs at least one pixel each way, and some tests shrink the module to 0 x 0.
        // The paint itself is needed even when nobody looks at the canvas, since it carries out a
        // pending switch.
        juce::Image canvas (juce::Image::ARGB, juce::jmax (1, module.getWidth()), juce::jmax (1, module.getHeight()), true);
        juce::Graphics g (canvas);
        module.paintEntireComponent (g, true);
    }
}

TEST (ComponentModuleTest, LaysOutTheSelectorListsAndPanels)
{
    // The slider's rectangle is relative to the selector, the others to the module. The slider
    // covers the middle half of the selector's height: of 85 pixels it skips 21 and takes 42.
    struct Case { int width, height; juce::Rectangle<int> selector, slider, ampList, panList, panel; };
    const Case cases[] {
        { 1000, 400, { 18, 0, 962, 85 }, { 0, 21, 962, 42 }, { 28, 77, 942, 30 }, { 28, 123, 942, 107 }, { 18, 224, 962, 153 } },
        { 800, 320, { 14, 0, 770, 68 }, { 0, 17, 770, 34 }, { 22, 61, 754, 24 }, { 22, 98, 754, 85 }, { 14, 179, 770, 122 } },
        { 600, 240, { 11, 0, 577, 51 }, { 0, 12, 577, 25 }, { 17, 46, 565, 18 }, { 17, 73, 565, 64 }, { 11, 134, 577, 91 } },
    };

    ModuleFixture f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        f.module.setSize (c.width, c.height);
        EXPECT_EQ (f.module.getSequenceSelector().getBounds(), c.selector);
        EXPECT_EQ (f.module.getSequenceSelector().getSequenceSlider().getBounds(), c.slider);

        // The lists and panels of all sequences lie on top of one another at the same bounds,
        // hidden ones included, so a switch only has to change visibility and needs no new layout.
        for (int i = 0; i < Brevant::ComponentModule::numSequences; ++i)
        {
            EXPECT_EQ (f.module.getAmpList (i).getBounds(), c.ampList) << i;
            EXPECT_EQ (f.module.getPanList (i).getBounds(), c.panList) << i;
            EXPECT_EQ (f.module.getControlsPanel (i).getBounds(), c.panel) << i;
            EXPECT_EQ (f.module.getAmpList (i).getRow().getBounds(), c.ampList.withZeroOrigin());
            EXPECT_EQ (f.module.getPanList (i).getRow().getBounds(), c.panList.withZeroOrigin());
        }
    }
}

TEST (ComponentModuleTest, ChildrenLieInTheirOrderAndTheRowsPollEvenWhenHidden)
{
    ModuleFixture f;
    auto& module = f.module;

    // One selector and three children for each of the eight sequences make 1 + 3 * 8 = 25. Their
    // order decides what lies in front: at 1000 x 400 the pan list ends at 230 while the panel
    // starts at 224, so the lists must come after the panel to stay on top of it.
    ASSERT_EQ (module.getNumChildComponents(), 25);
    EXPECT_EQ (module.getChildComponent (0), &module.getSequenceSelector());

    for (int i = 0; i < Brevant::ComponentModule::numSequences; ++i)
    {
        // For sequence 2 these are the children 7, 8 and 9.
        EXPECT_EQ (module.getChildComponent (1 + 3 * i), &module.getControlsPanel (i));
        EXPECT_EQ (module.getChildComponent (2 + 3 * i), &module.getAmpList (i));
        EXPECT_EQ (module.getChildComponent (3 + 3 * i), &module.getPanList (i));
    }

    // A module of its own, whose timers have not been stopped.
    juce::String helpText;
    Brevant::ComponentModule running (f.processor.valueTreeState, &helpText, &f.processor.sequencerState, {});

    for (int i = 0; i < Brevant::ComponentModule::numSequences; ++i)
    {
        // Only one sequence is visible at a time, yet the rows of all of them must poll, ten times
        // a second.
        EXPECT_TRUE (running.getAmpList (i).getRow().isTimerRunning());
        EXPECT_EQ (running.getAmpList (i).getRow().getTimerInterval(), 100);
        EXPECT_TRUE (running.getPanList (i).getRow().isTimerRunning());
        EXPECT_EQ (running.getPanList (i).getRow().getTimerInterval(), 100);
    }
}

TEST (ComponentModuleTest, OpensShowingOnlyTheSelectedSequenceAndWritesNothing)
{
    // The first, a middle and the last sequence. The parameter is set before the editor exists, so
    // the opening itself has to pick it up.
    for (const int sequence : { 0, 5, 7 })
    {
        SCOPED_TRACE (sequence);
        EditorFixture fixture;
        fixture.setParameter ("SEQUENCE", (float) sequence);

        auto& editor = fixture.openEditor();
        auto& module = editor.getComponentModule();
        EXPECT_EQ (module.getSelectedSequence(), sequence);
        // Opening shows the right sequence straight away; it neither waits for a first paint nor
        // leaves a sentence behind in the help text.
        EXPECT_FALSE (module.isSwitchPending());
        EXPECT_EQ (shownSequence (module), sequence);
        EXPECT_TRUE (editor.getHelpText().isEmpty());
        EXPECT_EQ (module.getSequenceSelector().getSequenceSlider().getValue(), (double) sequence);
    }
}

TEST (ComponentModuleTest, APressSelectsTheTabUnderIt)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    editor.setSize (1000, 500);
    auto& module = editor.getComponentModule();
    auto& selector = module.getSequenceSelector();
    const auto width = selector.getWidth();
    // The pixel positions below are worked out from this width, so a different layout ends the
    // test here.
    ASSERT_EQ (width, 962);

    // Each eighth pressed at its middle and just inside both its edges, in an
    // order that changes the tab with every eighth. Near the edges the slider's
    // own mapping of the press gives a neighbouring tab first.
    for (const int tab : { 3, 0, 7, 1, 6, 2, 5, 4 })
    {
        // An eighth of 962 is 120.25 pixels, so the edges seldom fall on whole ones. Tab 3 spans
        // 360.75 to 481, which gives a left press at 362 and a right one at 480.
        const auto left = (int) std::ceil ((float) width * 0.125f * (float) tab) + 1;
        const auto right = (int) std::floor ((float) width * 0.125f * (float) (tab + 1)) - 1;

        // The middle press changes the tab. The two edge presses then start with that tab already
        // selected, and the selector has to bring it back if the slider's own handling moved away
        // from it.
        for (const int x : { (left + right) / 2, left, right })
        {
            SCOPED_TRACE ("tab " + juce::String (tab) + " at x " + juce::String (x));
            pressSelector (selector, x);
            dispatchPending();

            EXPECT_EQ (fixture.parameterValue ("SEQUENCE"), (float) tab);
            EXPECT_EQ (editor.getHelpText(), "Sequence " + juce::String (tab + 1) + " is selected.");
            // Without this paint the module would still show the previous sequence.
            paintModule (module);
            EXPECT_EQ (shownSequence (module), tab);
        }
    }

    // A press on the tab already selected changes nothing and runs no handler;
    // the sentence written by the last change stays, as the selector has no
    // mouse-up handler.
    const auto sequenceBefore = fixture.parameterValue ("SEQUENCE");
    // Tab 4 was pressed last, so a rewritten sentence would read exactly like the old one. The
    // marker makes any write visible.
    auto& helpText = const_cast<juce::String&> (editor.getHelpText());
    helpText = "unchanged";
    // 0.5625 is four and a half eighths, the middle of tab 4: 541 of 962 pixels.
    pressSelector (selector, (int) ((float) width * 0.5625f));
    dispatchPending();
    EXPECT_EQ (fixture.parameterValue ("SEQUENCE"), sequenceBefore);
    EXPECT_EQ (editor.getHelpText(), "unchanged");
}

TEST (ComponentModuleTest, PressRuleAtTheBoundariesAndOutsideTheStrip)
{
    struct Case { int x, width, tab; };
    // The expected tabs are x * 8 / width rounded down and held within 0 to 7. Of 962 pixels, 120
    // gives 0.998 and so tab 0, while 121 gives 1.006 and so tab 1. At width 3, x = 2 gives 5.33
    // and so tab 5. With no width there is nothing to divide by, and the table expects the last
    // tab for a positive x and the first one otherwise.
    const Case cases[] {
        { -40, 800, 0 }, { 0, 800, 0 }, { 1, 800, 0 }, { 99, 800, 0 },
        { 100, 800, 1 },                 // on a boundary: the right-hand eighth
        { 101, 800, 1 }, { 399, 800, 3 }, { 400, 800, 4 }, { 699, 800, 6 }, { 700, 800, 7 },
        { 799, 800, 7 }, { 800, 800, 7 }, { 5000, 800, 7 },
        { 120, 962, 0 }, { 121, 962, 1 }, { 841, 962, 6 }, { 842, 962, 7 },
        { 0, 0, 0 }, { 3, 0, 7 }, { -3, 0, 0 },                  // a selector of no width
        { 0, 3, 0 }, { 1, 3, 2 }, { 2, 3, 5 }, { 3, 3, 7 },     // a window of a few pixels
    };

    for (const auto& c : cases)
        EXPECT_EQ (Brevant::GateSequenceComponent::tabForPress (c.x, c.width), c.tab) << c.x << " of " << c.width;
}

TEST (ComponentModuleTest, PressesOutsideTheStripOrInATinyWindowGiveAValidTab)
{
    ModuleFixture f;
    auto& selector = f.module.getSequenceSelector();

    // The size is the module's, the position is in the slider's coordinates. Only x decides: 500
    // of 962 is tab 4 even at 50 pixels above the slider. The cases share one processor, so each
    // starts from the tab the one before it left.
    struct Case { int width, height; float x, y; int tab; };
    const Case cases[] {
        { 1000, 400, 3000.0f, 10.0f, 7 },
        { 1000, 400, -200.0f, 10.0f, 0 },
        { 1000, 400, 500.0f, -50.0f, 4 },
        { 4, 2, 1.0f, 0.0f, 2 },
        { 2, 1, 0.0f, 0.0f, 0 },
        { 0, 0, 0.0f, 0.0f, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height) + " at " + juce::String (c.x));
        f.module.setSize (c.width, c.height);
        auto& slider = selector.getSequenceSlider();
        const auto press = mouseEventAt (slider, { c.x, c.y });
        slider.mouseDown (press);
        selector.mouseDown (press);
        slider.mouseUp (press);
        dispatchPending();

        const auto value = f.sequence();
        EXPECT_EQ (value, (float) c.tab);
        // The slider must agree with the parameter, or it would show another tab than the one that
        // plays.
        EXPECT_EQ (slider.getValue(), (double) c.tab);
        paintModule (f.module);
        EXPECT_EQ (shownSequence (f.module), c.tab);
    }
}

TEST (ComponentModuleTest, TwoChangesBeforeOnePaintShowOnlyTheSecond)
{
    ModuleFixture f;
    ASSERT_EQ (shownSequence (f.module), 0);

    auto& sequence = *f.processor.valueTreeState.getParameter ("SEQUENCE");
    // The sentence is checked right after the call, with no messages dispatched in between,
    // because the change is delivered at once on this thread.
    sequence.setValueNotifyingHost (sequence.convertTo0to1 (2.0f));
    EXPECT_EQ (f.helpText, "Sequence 3 is selected.");
    sequence.setValueNotifyingHost (sequence.convertTo0to1 (6.0f));
    EXPECT_EQ (f.helpText, "Sequence 7 is selected.");

    // Nothing switches before the module paints.
    EXPECT_TRUE (f.module.isSwitchPending());
    // Between the change and the paint the two answers differ: 6 is selected while 0 is still
    // shown.
    EXPECT_EQ (f.module.getSelectedSequence(), 6);
    EXPECT_EQ (shownSequence (f.module), 0);

    paintModule (f.module);
    EXPECT_FALSE (f.module.isSwitchPending());
    EXPECT_EQ (shownSequence (f.module), 6);
    // Sequence 2 was selected only in passing, so its list must not be left visible beside that of
    // sequence 6.
    EXPECT_FALSE (f.module.getAmpList (2).isVisible());
}

TEST (ComponentModuleTest, AutomationSwitchesThePanelsWithTheMouseElsewhere)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    auto& module = editor.getComponentModule();

    // On the message thread the attachment delivers at once.
    fixture.setParameter ("SEQUENCE", 3.0f);
    EXPECT_EQ (editor.getHelpText(), "Sequence 4 is selected.");
    paintToImage (editor);
    EXPECT_EQ (shownSequence (module), 3);

    // From a host thread it arrives later, on the message thread.
    std::thread host ([&] { fixture.setParameter ("SEQUENCE", 6.0f); });
    // Joining first means the change has been made before the message loop runs. The pumping that
    // follows then delivers it to the editor.
    host.join();
    pumpMessages (50);
    EXPECT_EQ (editor.getHelpText(), "Sequence 7 is selected.");
    paintToImage (editor);
    EXPECT_EQ (shownSequence (module), 6);

    // Undo brings the earlier sequence back the same way.
    fixture.processor->undoManager.beginNewTransaction();
    fixture.setParameter ("SEQUENCE", 1.0f);
    paintToImage (editor);
    EXPECT_EQ (shownSequence (module), 1);
}

TEST (ComponentModuleTest, SelectorAndModuleSentences)
{
    ModuleFixture f;
    f.module.setSize (1000, 400);
    auto& selector = f.module.getSequenceSelector();
    auto& slider = selector.getSequenceSlider();
    EXPECT_EQ (slider.getComponentID(), "SEQUENCE.ID");

    // The event carries the component it happened on, and the selector tells its slider from its
    // own area by that.
    selector.mouseEnter (mouseEventAt (slider));
    EXPECT_EQ (f.helpText, "Select which sequence to play.");

    // The selector's own area above or below the slider writes nothing.
    f.helpText = "unchanged";
    selector.mouseEnter (mouseEventAt (selector, { 100.0f, 2.0f }));
    EXPECT_EQ (f.helpText, "unchanged");

    selector.mouseExit (mouseEventAt (slider));
    EXPECT_TRUE (f.helpText.isEmpty());

    // The marker is planted again before each exit, since clearing a text that is already empty
    // would prove nothing.
    f.helpText = "unchanged";
    selector.mouseExit (mouseEventAt (selector));
    EXPECT_TRUE (f.helpText.isEmpty());

    f.helpText = "unchanged";
    f.module.mouseExit (mouseEventAt (f.module));
    EXPECT_TRUE (f.helpText.isEmpty());
}

TEST (ComponentModuleTest, AStepChangeRepaintsOnlyTheOldAndTheNewPlayingStep)
{
    EditorFixture fixture;
    auto& editor = fixture.openEditor();
    editor.setSize (1000, 500);
    auto& module = editor.getComponentModule();
    // A timer firing in between could repaint a step before the recorder looks, so every poll
    // below is made by hand.
    stopRowTimers (module);
    auto& state = fixture.processor->sequencerState;

    // The rows of hidden sequences and the pan rows tick as well, which shows that they add no
    // repaint of their own.
    auto tickAllRows = [&module]
    {
        for (int i = 0; i < Brevant::ComponentModule::numSequences; ++i)
        {
            module.getAmpList (i).getRow().timerCallback();
            module.getPanList (i).getRow().timerCallback();
        }
    };

    // Sequence 0 is the one shown, so its amp row holds the nodes expected to repaint. Their
    // bounds are moved into the editor's coordinates, where the recorder's areas are compared.
    auto nodeArea = [&editor, &module] (int step)
    {
        auto& node = module.getAmpList (0).getRow().getNode (step);
        return editor.getLocalArea (&node, node.getLocalBounds());
    };

    auto& recorder = recordRepaints (editor);

    state.currentStep = 5;
    tickAllRows();
    using Areas = std::vector<juce::Rectangle<int>>;
    // On the first step there is no earlier playing node to redraw, so a single area is expected.
    EXPECT_EQ (recorder.distinctAreas(), Areas ({ nodeArea (5) }));

    recorder.areas.clear();
    state.currentStep = 6;
    tickAllRows();
    EXPECT_EQ (recorder.distinctAreas(), Areas ({ nodeArea (5), nodeArea (6) }));
    // Fixed numbers keep the helper from merely agreeing with itself: the amp list lies at 28, 77
    // in the module, the module at 62 in the editor, and node 5 at 134 within its row.
    EXPECT_EQ (nodeArea (5), juce::Rectangle<int> (28 + 134, 62 + 77, 26, 26));

    // Ticks that find nothing new repaint nothing.
    recorder.areas.clear();
    tickAllRows();
    EXPECT_TRUE (recorder.areas.empty());

    // Once every picture has been drawn, drawing the editor after a step
    // change decodes none.
    paintToImage (editor);
    // The count is taken after a complete paint, so the pictures drawn in it have been decoded by
    // then and a later decode would be a repeated one.
    const auto decodes = Brevant::SkinImage::getNumberOfDecodes();
    state.currentStep = 7;
    tickAllRows();
    paintToImage (editor);
    EXPECT_EQ (Brevant::SkinImage::getNumberOfDecodes(), decodes);
}

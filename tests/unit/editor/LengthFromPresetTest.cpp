// A preset load that changes a sequence's length reaches the amplitude rows:
// the controls panel raises the length flag, the audio side publishes the
// playing sequence's new length, and the rows' next ticks disable the steps
// beyond it.

#include "ModuleTestSupport.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

using namespace EditorTests;
using namespace ModuleTests;

namespace
{
    constexpr int blockSize = 512;

    // An editor over a prepared processor, the rows' timers stopped so the test
    // ticks them, and a preset folder in the temporary home.
    struct PresetLengthFixture : EditorFixture
    {
        PresetLengthFixture()
        {
            processor->prepareToPlay (48000.0, blockSize);
            processor->setPlayHead (&playHead);
            openEditor().setSize (1000, 500);
            stopRowTimers (module());
            EXPECT_TRUE (presetFolder().createDirectory());
        }

        ~PresetLengthFixture()
        {
            processor->setPlayHead (nullptr);
        }

        Brevant::ComponentModule& module()    { return editor->getComponentModule(); }

        juce::File presetFolder() const
        {
            return home.getFolder().getChildFile ("Music/Quorbel/Molv/PluginPresets");
        }

        void savePreset (const juce::String& name)
        {
            processor->presetManager.savePreset (presetFolder().getChildFile (name + ".qob").getFullPathName());
        }

        // One block of audio, which publishes the playing sequence's settings.
        void processBlock()
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            buffer.clear();
            juce::MidiBuffer midi;
            processor->processBlock (buffer, midi);
        }

        // Every amplitude row's timer, sequence 0 first.
        void tickAmplitudeRows()
        {
            for (int i = 0; i < Brevant::ComponentModule::numSequences; ++i)
                module().getAmpList (i).getRow().timerCallback();
        }

        // Sequence i's steps as gateState characters, in step order.
        juce::String gates (int sequence)
        {
            juce::String text;

            for (int step = 0; step < 32; ++step)
                text << juce::String (module().getAmpList (sequence).getRow().getNode (step).getGateState());

            return text;
        }

        int enabledSteps (int sequence)
        {
            int count = 0;

            for (int step = 0; step < 32; ++step)
                count += module().getAmpList (sequence).getRow().getNode (step).isEnabled() ? 1 : 0;

            return count;
        }

        TestPlayHead playHead = TestPlayHead::playing (120.0, 0.0);
    };

    juce::String repeated (const char* digit, int count)    { return juce::String::repeatedString (digit, count); }
}

TEST (LengthFromPresetTest, APresetsShorterLengthDisablesTheStepsBeyondIt)
{
    PresetLengthFixture f;

    // The preset: sequence 0 four steps long.
    f.setParameter ("LENGTHS0", 2.0f);
    f.savePreset ("Four");
    f.setParameter ("LENGTHS0", 8.0f);
    f.processBlock();
    f.tickAmplitudeRows();
    f.processor->sequencerState.lengthChanged = false;
    ASSERT_EQ (f.enabledSteps (0), 32);

    f.processor->presetManager.loadPreset ("Four");
    dispatchPending();

    // The panel's handler ran for the load and raised the flag.
    auto& panel = f.module().getControlsPanel (0);
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (panel.findChildWithID ("LENGTH.ID"))->getText(), "4");
    EXPECT_TRUE (f.processor->sequencerState.lengthChanged.get());
    EXPECT_EQ (f.editor->getHelpText(), "4 steps.");

    // The engine publishes the new length with its next block; the first row
    // to tick takes the flag, and every row makes its length pass.
    f.processBlock();
    EXPECT_FLOAT_EQ (f.processor->sequencerState.lengthSteps.get(), 4.0f);
    f.tickAmplitudeRows();

    EXPECT_FALSE (f.processor->sequencerState.lengthChanged.get());

    for (int sequence = 0; sequence < Brevant::ComponentModule::numSequences; ++sequence)
    {
        EXPECT_EQ (f.enabledSteps (sequence), 4) << "sequence " << sequence;
        EXPECT_EQ (f.gates (sequence).substring (4), repeated ("3", 28)) << "sequence " << sequence;
    }
}

TEST (LengthFromPresetTest, TheFlagAloneMakesOnePassThatRedrawsStepsTheLoadChangedBeyondTheLength)
{
    PresetLengthFixture f;

    // The playing sequence is four steps long; the preset keeps that but turns
    // step 10 (beyond it) off and gives sequence 1 another length.
    f.setParameter ("LENGTHS0", 2.0f);
    f.setParameter ("AMP_ROWS010", 0.0f);
    f.setParameter ("LENGTHS1", 4.0f);
    f.savePreset ("Sparse");

    f.setParameter ("AMP_ROWS010", 1.0f);
    f.setParameter ("LENGTHS1", 8.0f);
    f.processBlock();
    f.tickAmplitudeRows();
    f.processor->sequencerState.lengthChanged = false;
    ASSERT_EQ (f.gates (0), "1111" + repeated ("3", 28));

    f.processor->presetManager.loadPreset ("Sparse");
    dispatchPending();

    // The load showed step 10's new state on the disabled node; sequence 1's
    // panel raised the flag, though the playing length stayed 4.
    EXPECT_EQ (f.module().getAmpList (0).getRow().getNode (10).getGateState(), 0);
    EXPECT_TRUE (f.processor->sequencerState.lengthChanged.get());

    f.processBlock();
    EXPECT_FLOAT_EQ (f.processor->sequencerState.lengthSteps.get(), 4.0f);

    // Sequence 0's row ticks first and makes the pass: step 10 shows as
    // beyond the length again, and the flag is spent.
    f.tickAmplitudeRows();
    EXPECT_EQ (f.gates (0), "1111" + repeated ("3", 28));
    EXPECT_EQ (f.enabledSteps (0), 4);
    EXPECT_FALSE (f.processor->sequencerState.lengthChanged.get());
}

// The whole editor in a real host window, through the built bundle: a patch
// set from the host shows in every part of the face, and the editor opens and
// closes again and again while the audio thread plays.

#include "WindowTest.h"

using namespace MolvWindowTests;

class WholeEditorWindowTest : public WindowTest {};

namespace
{
    // The parts of a 1000 x 500 editor.
    const juce::Rectangle<int> presetBar { 200, 0, 550, 62 };
    const juce::Rectangle<int> levels { 790, 0, 210, 62 };
    const juce::Rectangle<int> tabStrip { 18, 83, 962, 42 };
    const juce::Rectangle<int> ampRow { 18, 135, 962, 34 };
    const juce::Rectangle<int> panRow { 18, 185, 962, 107 };
    const juce::Rectangle<int> controlsPanel { 18, 296, 962, 140 };
    const juce::Rectangle<int> footer { 0, 462, 1000, 38 };

    const juce::Point<int> softClipButton { 930, 16 };

    // A patch far from the defaults, in the third sequence (tag S2), with its
    // normalised values.
    struct Setting { const char* id; float value; };
    const Setting patch[] {
        { "SEQUENCE", 2.0f / 7.0f },
        { "LENGTHS2", 6.0f / 8.0f },            // 16 steps
        { "AMP_ROWS21", 0.0f }, { "AMP_ROWS25", 0.0f }, { "AMP_ROWS26", 0.0f },
        { "AMP_ROWS210", 0.0f }, { "AMP_ROWS213", 0.0f }, { "AMP_ROWS214", 0.0f },
        { "PAN_ROWS20", 1.0f }, { "PAN_ROWS22", 0.0f }, { "PAN_ROWS23", 0.8f }, { "PAN_ROWS25", 0.25f },
        { "PAN_ROWS28", 0.1f }, { "PAN_ROWS211", 0.9f }, { "PAN_ROWS215", 0.65f },
        { "SOFTCLIP", 1.0f }, { "PREAMP", 0.7f }, { "MASTER_MIX", 0.6f }, { "INPUT", 0.55f }, { "OUTPUT", 0.9f },
        { "SYNCS2", 2.0f / 3.0f },              // triplets
        { "RATES2", 0.57f },
        { "ATTACKS2", 0.3f }, { "DECAYS2", 0.45f }, { "SUSTAINS2", 0.6f }, { "RELEASES2", 0.5f },
        { "SWING_AMOUNTS2", 0.35f }, { "FILTER_CUTOFFS2", 0.55f }, { "FILTER_MODES2", 1.0f },
        { "PANAMOUNTS2", 0.4f }, { "MIXS2", 0.65f }, { "REVERSE_MODES2", 1.0f },
    };

    double differenceIn (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> region)
    {
        return WindowScreenshot::compare (a, b, region, 24).fractionDifferent();
    }
}

TEST_F (WholeEditorWindowTest, APatchFromTheHostShowsAllOverTheFace)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.openEditor());
    ASSERT_EQ (session.resizeFromHost (1000, 500).getWidth(), 1000);
    session.moveMouseAway();
    session.pump (300);
    const auto defaults = keepScreenshot (session, "defaults");

    for (const auto& setting : patch)
        session.setParameter (setting.id, setting.value);

    // The transport runs, so that the length reaches the rows and a step plays;
    // the mouse rests on SC, so that the footer explains it.
    auto& transport = session.startTransport (120.0);
    ASSERT_TRUE (eventually ([&] { return transport.getPpqPosition() > 1.0; }));
    session.moveMouseTo (softClipButton);
    session.pump (400);

    const auto shot = keepScreenshot (session, "patch");
    ASSERT_EQ (shot.getBounds(), juce::Rectangle<int> (1000, 500));
    EXPECT_TRUE (transport.outputWasFinite());

    // Every part shows the patch, none stays as it was.
    struct Part { const char* name; juce::Rectangle<int> area; double atLeast; };
    const Part parts[] {
        { "levels and SC", levels, 0.02 },
        { "tab strip", tabStrip, 0.1 },
        { "amplitude row", ampRow, 0.1 },
        { "pan row", panRow, 0.02 },
        { "controls panel", controlsPanel, 0.02 },
        { "footer", footer, 0.02 },
    };

    for (const auto& part : parts)
        EXPECT_GT (differenceIn (shot, defaults, part.area), part.atLeast) << part.name;

    // The preset bar's name did not change.
    EXPECT_LT (differenceIn (shot, defaults, presetBar), 0.01);
}

TEST_F (WholeEditorWindowTest, OpensAndClosesTwentyTimesWhileTheAudioThreadPlays)
{
    PluginWindowSession session;
    auto& transport = session.startTransport (128.0);
    session.pump (200);

    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE ("opening " + juce::String (i + 1));
        ASSERT_TRUE (session.openEditor());

        // Something for the editor to do each time: a help sentence, a step
        // that plays, now and then a new size or a change from the host.
        session.moveMouseTo ({ 100 + 20 * i, 200 });

        if (i % 5 == 4)
            session.resizeFromHost (600 + 40 * i, 300 + 20 * i);

        if (i % 3 == 0)
            session.setParameter ("MIXS0", (float) i / 20.0f);

        session.pump (150);

        // Hosts both delete the window with the view and keep the window for the next one.
        session.closeEditor (i % 2 == 0);
    }

    const auto blocks = transport.getBlocksProcessed();
    session.pump (300);
    EXPECT_GT (transport.getBlocksProcessed(), blocks) << "the audio thread stalled";
    EXPECT_TRUE (transport.outputWasFinite());

    // The instance is whole: its state, and one more editor.
    EXPECT_GT (session.saveState().getSize(), 1000u);
    ASSERT_TRUE (session.openEditor());
    EXPECT_GT (WindowScreenshot::countDistinctColours (session.screenshot()), 12);
}

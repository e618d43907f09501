// The preset bar in a real host window, through the built bundle, over preset
// files in the session's temporary HOME: the arrow buttons step through them
// and load them, past files that do not load, and the save dialog (the
// framework's own window here, with no desktop dialog program installed)
// saves a typed bare name as a preset file that the list then shows.

#include "LayoutSizeWindowTest.h"

using namespace MolvWindowTests;

namespace
{
    // Places in the 1000 x 500 editor.
    const juce::Point<int> saveCentre { 265, 32 }, previousCentre { 727, 21 }, forwardCentre { 727, 46 };
    const juce::Rectangle<int> listBounds { 296, 12, 398, 46 };

    const juce::String dialogTitle ("Please enter the name of the preset to save");

    // Where the plug-in keeps the user's presets: the music folder's root,
    // whose sub-folders are categories.
    juce::File musicPresetRoot (const PluginWindowSession& session)
    {
        return session.getHomeFolder().getChildFile ("Music/Quorbel/Molv/PluginPresets");
    }

    // A preset file as the plug-in writes one: its state tree, here the
    // session's current one with some parameters changed.
    void writePreset (PluginWindowSession& session, const juce::String& relativePath,
                      std::initializer_list<std::pair<const char*, double>> values)
    {
        auto state = session.getPluginStateTree();
        ASSERT_TRUE (state.isValid());
        state.removeChild (state.getChildWithName ("preset_state"), nullptr);

        for (const auto& [id, value] : values)
        {
            auto parameter = state.getChildWithProperty ("id", id);
            ASSERT_TRUE (parameter.isValid()) << id;
            parameter.setProperty ("value", value, nullptr);
        }

        const auto file = musicPresetRoot (session).getChildFile (relativePath);
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (state.createXml()->writeTo (file));
    }

    // The list as it shows a preset's name while the mouse is elsewhere:
    // upper case, bold, centred, in black at alpha 0x99.
    juce::Image listShowing (const juce::String& name)
    {
        auto image = WindowScreenshot::stretched (EditorFace::background(), EditorFace::layoutWidth, EditorFace::layoutHeight);
        juce::Graphics g (image);
        g.setFont (juce::Font (EditorFace::skinFontFamily(), (float) (listBounds.getHeight() * 0.7), juce::Font::bold));
        g.setColour (juce::Colour (0x99000000u));
        g.drawText (name.toUpperCase(), listBounds.toFloat(), juce::Justification::centred, true);
        return image;
    }

    // A desktop dialog program on the PATH, which the framework would run in
    // place of its own dialog (a window of another layout); empty when there
    // is none.
    juce::String desktopDialogProgram()
    {
        for (const auto* program : { "zenity", "kdialog" })
            for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
                if (folder.isNotEmpty() && juce::File (folder).getChildFile (program).existsAsFile())
                    return program;

        return {};
    }

    juce::String currentPresetInState (PluginWindowSession& session)
    {
        return session.getPluginStateTree().getChildWithName ("preset_state").getProperty ("CurrentPreset").toString();
    }
}

class PresetBarWindowTest : public LayoutSizeWindowTest
{
protected:
    // One click on an arrow and the preset it should load, by its values.
    struct ArrowStep { juce::Point<int> button; const char* preset; float mix, input; };

    // Clicks the arrows in turn; after each the preset's values are the
    // parameters' and the list shows its name. Each step's screenshot is kept
    // when asked.
    void expectArrowSteps (PluginWindowSession& session, std::initializer_list<ArrowStep> steps, bool keepEach = false)
    {
        int number = 0;

        for (const auto& step : steps)
        {
            SCOPED_TRACE (juce::String (step.button == forwardCentre ? "forward to " : "back to ") + step.preset);
            session.click (step.button);

            EXPECT_TRUE (session.waitForParameter ("MASTER_MIX", step.mix)) << session.getParameter ("MASTER_MIX");
            EXPECT_TRUE (session.waitForParameter ("INPUT", step.input)) << session.getParameter ("INPUT");

            const auto expected = listShowing (step.preset);
            EXPECT_TRUE (eventually ([&] { return WindowScreenshot::compare (grab (session), expected, listBounds, 24)
                                                      .fractionDifferent() < 1.0e-3; }))
                << "the list does not show " << step.preset;
            EXPECT_EQ (currentPresetInState (session), step.preset);

            if (keepEach)
                keepScreenshot (session, juce::String (++number) + "-" + step.preset);
        }
    }
};

TEST_F (PresetBarWindowTest, ArrowButtonsStepThroughThePresetsOnDiskAndWrapAround)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.isReady());

    // The category Bass with A and B, and C without a category: listed in
    // that order.
    writePreset (session, "Bass/A.qob", { { "MASTER_MIX", 0.2 }, { "INPUT", 0.5 } });
    writePreset (session, "Bass/B.qob", { { "MASTER_MIX", 0.4 }, { "INPUT", 0.6 } });
    writePreset (session, "C.qob", { { "MASTER_MIX", 0.6 }, { "INPUT", 0.9 } });

    ASSERT_TRUE (openAtLayoutSize (session));

    expectArrowSteps (session, {
        { forwardCentre, "A", 0.2f, 0.5f },    // nothing loaded yet: the first
        { forwardCentre, "B", 0.4f, 0.6f },
        { forwardCentre, "C", 0.6f, 0.9f },
        { forwardCentre, "A", 0.2f, 0.5f },    // from the last to the first
        { previousCentre, "C", 0.6f, 0.9f },   // and back over the start
        { previousCentre, "B", 0.4f, 0.6f },
    });

    keepScreenshot (session, "at-B");

    // Loading a preset kept the editor's size.
    EXPECT_EQ (session.getEditorLogicalBounds(), juce::Rectangle<int> (1000, 500));
}

TEST_F (PresetBarWindowTest, ArrowButtonsStepPastPresetsThatDoNotLoad)
{
    PluginWindowSession session;
    ASSERT_TRUE (session.isReady());

    // In the category Bass, between A and D: B empty, C damaged (a preset
    // file cut off halfway).
    writePreset (session, "Bass/A.qob", { { "MASTER_MIX", 0.2 }, { "INPUT", 0.5 } });
    writePreset (session, "Bass/D.qob", { { "MASTER_MIX", 0.8 }, { "INPUT", 0.3 } });
    const auto root = musicPresetRoot (session);
    ASSERT_TRUE (root.getChildFile ("Bass/B.qob").create().wasOk());
    const auto whole = root.getChildFile ("Bass/D.qob").loadFileAsString();
    ASSERT_TRUE (root.getChildFile ("Bass/C.qob").replaceWithText (whole.substring (0, whole.length() / 2)));

    ASSERT_TRUE (openAtLayoutSize (session));

    expectArrowSteps (session, {
        { forwardCentre, "A", 0.2f, 0.5f },
        { forwardCentre, "D", 0.8f, 0.3f },    // past B and C
        { forwardCentre, "A", 0.2f, 0.5f },    // wrapping
        { previousCentre, "D", 0.8f, 0.3f },   // wrapping back
        { previousCentre, "A", 0.2f, 0.5f },   // past C and B
    }, true);
}

TEST_F (PresetBarWindowTest, SaveDialogTakesATypedBareNameAndTheListShowsTheSavedPreset)
{
    if (const auto program = desktopDialogProgram(); program.isNotEmpty())
        GTEST_SKIP() << program << " is installed: the save dialog is not the framework's own";

    PluginWindowSession session;
    ASSERT_TRUE (openAtLayoutSize (session));
    const auto root = musicPresetRoot (session);
    ASSERT_TRUE (root.isDirectory());
    session.setParameter ("MASTER_MIX", 0.3f);

    session.click (saveCentre);

    XDisplayProbe::WindowId dialog = 0;
    ASSERT_TRUE (eventually ([&] { return (dialog = session.getProbe().findTopLevelWindow (dialogTitle)) != 0; }, 10000))
        << "no window titled \"" << dialogTitle << "\"";

    // What a window manager does with a new top-level window. The dialog's
    // name field has the keys, the proposed name selected: typing replaces
    // it, no click needed. The mouse crossing the editor midway gives the
    // keyboard to nobody else.
    session.getProbe().setFocusWindow (dialog);
    session.pump (200);
    WindowScreenshot::capture (dialog, WindowScreenshot::screenshotFolder()
                                           .getChildFile ("PresetBarWindowTest.SaveDialogTakesATypedBareNameAndTheListShowsTheSavedPreset.dialog.png"));

    session.type ("Night");
    session.moveMouseTo ({ 100, 100 });
    session.moveMouseAway();
    session.type (" Drive");
    session.key ("Return");

    const auto saved = root.getChildFile ("Night Drive.qob");
    EXPECT_TRUE (eventually ([&] { return saved.existsAsFile(); }, 5000)) << "nothing saved as " << saved.getFullPathName();
    EXPECT_FALSE (root.getChildFile ("Night Drive").exists());
    EXPECT_TRUE (eventually ([&] { return session.getProbe().findTopLevelWindow (dialogTitle) == 0; }));

    // The keys went nowhere else.
    EXPECT_TRUE (session.getHostWindow().getHostField().getText().isEmpty()) << session.getHostWindow().getHostField().getText();
    EXPECT_TRUE (session.getHostWindow().getKeysSeenByHost().isEmpty());

    // A preset file of this state, now the current preset, shown by the list.
    if (const auto xml = juce::XmlDocument::parse (saved))
    {
        const auto tree = juce::ValueTree::fromXml (*xml);
        EXPECT_NEAR ((double) tree.getChildWithProperty ("id", "MASTER_MIX").getProperty ("value"), 0.3, 1.0e-6);
    }
    else
    {
        ADD_FAILURE() << "the saved preset is no XML document";
    }

    EXPECT_EQ (currentPresetInState (session), "Night Drive");

    const auto expected = listShowing ("Night Drive");
    EXPECT_TRUE (eventually ([&] { return WindowScreenshot::compare (grab (session), expected, listBounds, 24)
                                              .fractionDifferent() < 1.0e-3; }))
        << "the list does not show the saved preset";
    keepScreenshot (session, "saved");

    // Once the window manager gives the host its window back, the undo key
    // works as before. (The saved preset was loaded back from its file, as
    // nothing was selected before, which cleared the undo history.)
    session.activateHostWindow();
    session.setParameter ("MASTER_MIX", 0.5f);
    session.pump (700);
    session.key ("ctrl+z");
    EXPECT_TRUE (session.waitForParameter ("MASTER_MIX", 0.3f)) << session.getParameter ("MASTER_MIX");
}

TEST_F (PresetBarWindowTest, ASaveDialogCancelledOrClosedWithTheEditorSavesNothing)
{
    if (const auto program = desktopDialogProgram(); program.isNotEmpty())
        GTEST_SKIP() << program << " is installed: the save dialog is not the framework's own";

    PluginWindowSession session;
    ASSERT_TRUE (openAtLayoutSize (session));
    const auto dialogIsOpen = [&] { return session.getProbe().findTopLevelWindow (dialogTitle) != 0; };

    // Escape cancels it.
    session.click (saveCentre);
    ASSERT_TRUE (eventually (dialogIsOpen, 10000));
    session.getProbe().setFocusWindow (session.getProbe().findTopLevelWindow (dialogTitle));
    session.pump (200);
    session.key ("Escape");
    EXPECT_TRUE (eventually ([&] { return ! dialogIsOpen(); }));

    // The host closes the plug-in's window while the dialog is open, as when
    // the user closes it or the project: the dialog goes with the editor.
    session.activateHostWindow();
    session.click (saveCentre);
    ASSERT_TRUE (eventually (dialogIsOpen, 10000));
    session.closeEditor();
    EXPECT_TRUE (eventually ([&] { return ! dialogIsOpen(); }));
    session.pump (300);
    EXPECT_TRUE (musicPresetRoot (session).findChildFiles (juce::File::findFiles, true).isEmpty());
    EXPECT_TRUE (currentPresetInState (session).isEmpty());

    // And the plug-in goes on: a new editor opens and its save button works.
    ASSERT_TRUE (openAtLayoutSize (session));
    session.click (saveCentre);
    EXPECT_TRUE (eventually (dialogIsOpen, 10000));
}

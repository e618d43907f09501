/*
 * Drives the preset bar against real files: its layout and drawing, the menu it builds, stepping,
 * picking, saving and help text. A test writes presets below the music and documents roots, may
 * make one current, and then opens the bar, because opening builds the menu and selects the
 * current preset. List selections can notify asynchronously, so pending messages are dispatched
 * before results are read. Whether an arriving selection loads a file depends on the flag read
 * through isListOpenedByUser(). Load counters and state snapshots are taken just before an action,
 * to prove that it loaded the expected number of times or changed nothing.
 */
#include "HeaderTestSupport.h"
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_WhitePresetButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <system_error>

#include <unistd.h>

using namespace EditorTests;
using namespace HeaderTests;

namespace
{
    // Turns literal pairs of item ID and text into the type that the menu reader returns, so that
    // expected menus can be written inline.
    MenuItems items (std::initializer_list<std::pair<int, const char*>> list)
    {
        MenuItems result;

        for (const auto& [id, text] : list)
            result.emplace_back (id, text);

        return result;
    }

    // Flattens the submenus and sorts the texts, so that a comparison depends neither on the
    // category nor on the order in which files were found.
    juce::StringArray namesInMenu (juce::ComboBox& box)
    {
        juce::StringArray names;

        for (const auto& [subMenu, entries] : menuStructureOf (box))
            for (const auto& entry : entries)
                names.add (entry.second);

        names.sort (false);
        return names;
    }

    // Root may write to a folder whatever its permission bits say, so a test that relies on a
    // locked folder proves nothing there.
    bool runningAsRoot()    { return ::geteuid() == 0; }

    // Preset files that do not load, one of each kind: empty, cut off, not
    // text at all, and a well-formed document that is no saved state.
    void writeUnloadablePreset (const juce::File& file, int kind)
    {
        // A category folder may not exist yet, and none of the writes below would succeed without
        // it.
        file.getParentDirectory().createDirectory();
        const unsigned char noise[] { 0x00, 0xff, 0x13, 0x37, 0x89, 0x50, 0x4e, 0x47 };

        // The remainder lets callers pass a plain loop index: 4 gives an empty file again and 5 a
        // cut off one.
        switch (kind % 4)
        {
            // Deleted first because create() leaves an existing file as it is, and this also has
            // to empty a preset that was loadable before.
            case 0:  file.deleteFile(); file.create(); break;
            case 1:  file.replaceWithText ("<?xml version=\"1.0\"?><valuetree><PARAM id=\"INPUT\" val"); break;
            case 2:  file.replaceWithData (noise, sizeof (noise)); break;
            // The INPUT value is in range, so if such a document were taken for a state, the
            // parameter would move to 0.9 and give it away.
            default: file.replaceWithText ("<?xml version=\"1.0\"?><something><PARAM id=\"INPUT\" value=\"0.9\"/></something>"); break;
        }
    }

    // A change the undo history records, so that clearing it shows.
    void makeUndoableChange (TemplateProcessor& processor)
    {
        processor.undoManager.beginNewTransaction();
        // Setting a property to the value it already has records nothing, so a random number is
        // used to make repeated calls count as changes. The property is no parameter and does not
        // affect the values the tests compare.
        processor.valueTreeState.state.setProperty ("undoProbe", juce::Random::getSystemRandom().nextInt(), &processor.undoManager);
    }
}

TEST (PresetsContainerTest, LaysOutTheFourWidgets)
{
    struct Case { int width, height; juce::Rectangle<int> save, list, previous, forward; };
    // The two step buttons are stacked on the right. At height 60 the previous button covers 9 to
    // 33 and the next one starts exactly there; at height 62 it starts at 34, which leaves a pixel
    // between them.
    const Case cases[] {
        { 400, 60, { 30, 9, 45, 45 }, { 70, 12, 290, 45 }, { 368, 9, 31, 24 }, { 368, 33, 31, 24 } },
        { 550, 62, { 42, 9, 47, 47 }, { 96, 12, 398, 46 }, { 506, 9, 42, 24 }, { 506, 34, 42, 24 } },   // in a 1000 x 62 header
    };

    PresetBarFixture f;
    f.openBar();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        f.bar->setSize (c.width, c.height);
        EXPECT_EQ (f.saveButton().getBounds(), c.save);
        EXPECT_EQ (f.list().getBounds(), c.list);
        EXPECT_EQ (f.previousButton().getBounds(), c.previous);
        EXPECT_EQ (f.forwardButton().getBounds(), c.forward);
    }
}

TEST (PresetsContainerTest, WidgetsAreDrawnByTheirLookAndFeels)
{
    PresetBarFixture f;
    f.openBar();

    // The cast gives null for any other look and feel, so the assertion below has to come before
    // the fields are read.
    const auto presetButtonLook = [] (juce::Component& c) { return dynamic_cast<Brevant::LNF_WhitePresetButton*> (&c.getLookAndFeel()); };
    auto* save = presetButtonLook (f.saveButton());
    auto* previous = presetButtonLook (f.previousButton());
    auto* forward = presetButtonLook (f.forwardButton());
    ASSERT_TRUE (save != nullptr && previous != nullptr && forward != nullptr);
    EXPECT_EQ (save->isSaveButton, 1);
    EXPECT_EQ (previous->isSaveButton, 0);
    EXPECT_EQ (previous->arrowDirection, 1);
    EXPECT_EQ (forward->isSaveButton, 0);
    EXPECT_EQ (forward->arrowDirection, 0);

    auto* listLook = dynamic_cast<Brevant::Combobox_white_lnf*> (&f.list().getLookAndFeel());
    ASSERT_NE (listLook, nullptr);
    EXPECT_EQ (listLook->boxTextColour, juce::Colour (0x99000000));
    EXPECT_EQ (listLook->popupBackgroundColour, juce::Colour (0xffdee4e4));
    EXPECT_EQ (listLook->highlightedItemBackgroundColour, juce::Colour (0xffd4dada));
    EXPECT_EQ (listLook->tickedItemBackgroundColour, juce::Colour (0xff303030));
    EXPECT_EQ (listLook->tickedItemTextColour, juce::Colour (0xffdee4e4));
    EXPECT_EQ (listLook->itemTextColour, juce::Colour (0xff262626));
    EXPECT_EQ (f.list().getTextWhenNothingSelected(), "[empty]");

    // The three buttons show three different pictures.
    const auto saveImage = paintToImage (f.saveButton());
    // The second image is transparent and of the same size, so the check fails if the button
    // paints nothing at all.
    EXPECT_GT (countDifferentPixels (saveImage, juce::Image (juce::Image::ARGB, saveImage.getWidth(), saveImage.getHeight(), true)), 0);
    EXPECT_GT (countDifferentPixels (paintToImage (f.previousButton()), paintToImage (f.forwardButton()), 8), 0);
}

TEST (PresetsContainerTest, MenuHoldsTheCategoriesThenMiscWithIdsCountedAcrossThem)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> musicFiles, documentsFiles;
        MenuStructure expected;
    };

    // IDs start at 1 and run on across the submenus, because 0 stands for no selection in a combo
    // box. In the second case Bass takes 1 and 2, Lead 3 and Misc. 4. Misc. closes the menu even
    // when it is empty. In the last case X from the documents root is not listed: its Bass entry
    // repeats A and B with the IDs 3 and 4.
    const Case cases[] {
        { "no presets at all", {}, {}, { { "Misc.", {} } } },
        { "two categories and uncategorised", { "Bass/A", "Bass/B", "Lead/L1", "C" }, {},
          { { "Bass", items ({ { 1, "A" }, { 2, "B" } }) }, { "Lead", items ({ { 3, "L1" } }) }, { "Misc.", items ({ { 4, "C" } }) } } },
        { "an empty category", { "C" }, { "Pads/" },
          { { "Pads", {} }, { "Misc.", items ({ { 1, "C" } }) } } },
        // The music root's presets serve both entries of a category in both roots.
        { "a category in both roots", { "Bass/A", "Bass/B" }, { "Bass/X" },
          { { "Bass", items ({ { 1, "A" }, { 2, "B" } }) }, { "Bass", items ({ { 3, "A" }, { 4, "B" } }) }, { "Misc.", {} } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetBarFixture f;

        for (const auto* file : c.musicFiles)
            f.writePreset (f.musicRoot().getChildFile (juce::String (file) + ".qob"), 0.5f);

        for (const auto* entry : c.documentsFiles)
        {
            const juce::String path (entry);

            // A trailing slash in the table asks for an empty category folder instead of a preset
            // file.
            if (path.endsWith ("/"))
                f.documentsRoot().getChildFile (path).createDirectory();
            else
                f.writePreset (f.documentsRoot().getChildFile (path + ".qob"), 0.5f);
        }

        f.openBar();
        EXPECT_EQ (menuStructureOf (f.list()), c.expected);
        EXPECT_EQ (f.list().getSelectedId(), 0);
    }
}

TEST (PresetsContainerTest, StepButtonsWalkTheListAndWrapAround)
{
    PresetBarFixture f;
    f.writeBassAndC();
    // Loaded before the bar opens, so that opening finds a current preset to select. The menu
    // holds A and B under Bass and C under Misc., which makes B item 2.
    f.processor->presetManager.loadPreset ("B");
    f.openBar();
    dispatchPending();
    EXPECT_EQ (f.list().getSelectedId(), 2);

    // Created after the bar has settled, so that the load above and whatever opening does are not
    // counted.
    LoadCounter counter (f.processor->valueTreeState.state);

    // Holds a pointer to the fixture's accessor instead of a button, since the table is
    // independent of the fixture object; it is resolved at the click.
    struct Step { juce::TextButton& (PresetBarFixture::*button)(); const char* loaded; float input; int selectedId; };
    const Step steps[] {
        { &PresetBarFixture::forwardButton, "C", 0.3f, 3 },
        { &PresetBarFixture::forwardButton, "A", 0.1f, 1 },   // from the last entry to the first
        { &PresetBarFixture::previousButton, "C", 0.3f, 3 },  // and back
        { &PresetBarFixture::previousButton, "B", 0.2f, 2 },
    };

    int loads = 0;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.loaded);
        click ((f.*step.button)());
        // Checked straight after the click, without dispatching messages: the step itself loads,
        // not a later notification.
        EXPECT_EQ (counter.loads, ++loads);
        EXPECT_EQ (f.managersPreset(), step.loaded);
        EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), step.input);
        EXPECT_EQ (f.list().getSelectedId(), step.selectedId);
        EXPECT_EQ (f.list().getText(), step.loaded);
    }

    dispatchPending();
    EXPECT_EQ (counter.loads, loads) << "a step loads once";
}

TEST (PresetsContainerTest, StepButtonsStepOverPresetsThatDoNotLoad)
{
    // The category K holds one preset per letter, listed in letter order
    // (item IDs 1, 2, ...): a capital loads (INPUT = its place / 10), a small
    // letter does not. The current preset is loaded first, or only named
    // when it is not listed; a damaged one is spoilt after it was loaded.
    struct Case
    {
        const char* name;
        const char* presets;
        const char* current;
        bool damageCurrent;
        bool forward;
        const char* loaded;   // nullptr: nothing loads
        int selectedId;
    };

    // Forward in "aBcDe" from D skips e, wraps, skips a and ends at B, item 2. Back from B skips
    // a, wraps, skips e and ends at D, item 4. With a single good preset the walk goes all the way
    // round and loads that one again. An unlisted current preset starts the walk at the first or
    // last item: back in "AbCd" skips d and finds C. When nothing loads, the selection stays as it
    // was, which is item 1 if A was selected and has been damaged since.
    const Case cases[] {
        { "forward over two",                 "AbcD",  "A",    false, true,  "D", 4 },
        { "forward from the last wraps",      "AbcD",  "D",    false, true,  "A", 1 },
        { "back over two",                    "AbcD",  "D",    false, false, "A", 1 },
        { "back from the first wraps",        "AbcD",  "A",    false, false, "D", 4 },
        { "forward wraps over both ends",     "aBcDe", "D",    false, true,  "B", 2 },
        { "back wraps over both ends",        "aBcDe", "B",    false, false, "D", 4 },
        { "the only good one, forward",       "abCd",  "C",    false, true,  "C", 3 },
        { "the only good one, back",          "abCd",  "C",    false, false, "C", 3 },
        { "unlisted, forward from the start", "abCd",  "Gone", false, true,  "C", 3 },
        { "unlisted, back from the end",      "AbCd",  "Gone", false, false, "C", 3 },
        { "all bad, forward",                 "abcd",  "",     false, true,  nullptr, 0 },
        { "all bad, back",                    "abcd",  "",     false, false, nullptr, 0 },
        { "all bad, unlisted current",        "abcd",  "Gone", false, true,  nullptr, 0 },
        { "all bad since, forward",           "Abcd",  "A",    true,  true,  nullptr, 1 },
        { "all bad since, back",              "Abcd",  "A",    true,  false, nullptr, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetBarFixture f;
        const juce::String presets (c.presets);
        const auto fileOf = [&] (const juce::String& name) { return f.musicRoot().getChildFile ("K/" + name + ".qob"); };

        for (int i = 0; i < presets.length(); ++i)
        {
            const auto name = presets.substring (i, i + 1);

            // A capital equals its own upper case form. The place in the string sets both the item
            // ID and INPUT, so D in "AbcD" is item 4 with 0.4. Small letters pass their index as
            // the kind and so get different sorts of damage.
            if (name == name.toUpperCase())
                f.writePreset (fileOf (name), (float) (i + 1) / 10.0f);
            else
                writeUnloadablePreset (fileOf (name), i);
        }

        const juce::String current (c.current);

        if (current.isNotEmpty() && presets.contains (current))
        {
            ASSERT_TRUE (f.processor->presetManager.loadPreset (current));
        }
        else if (current.isNotEmpty())
        {
            // Sets the name without loading, since there is no such file. The state tree is not
            // told of the name.
            f.processor->presetManager.currentPreset = current;
        }

        f.openBar();
        dispatchPending();

        // Done after the menu was built and the preset selected, so the bar still lists and shows
        // a name whose file is now empty.
        if (c.damageCurrent)
            writeUnloadablePreset (fileOf (current), 0);

        // Moves the state away from what the preset files hold and fills the undo history. A load
        // would overwrite the first and clear the second, so a click that should do nothing is
        // caught if it loads.
        f.setParameter ("OUTPUT", 0.15f);
        makeUndoableChange (*f.processor);
        const StateSnapshot before (*f.processor);
        const auto shownBefore = f.list().getText();
        const auto selectedBefore = f.list().getSelectedId();
        LoadCounter counter (f.processor->valueTreeState.state);

        // Back selects with a synchronous notification: while the flag a
        // fresh state raises is up, the preset is loaded a second time.
        const auto loads = ! c.forward && f.bar->isListOpenedByUser() ? 2 : 1;

        click (c.forward ? f.forwardButton() : f.previousButton());
        dispatchPending();

        if (c.loaded != nullptr)
        {
            EXPECT_EQ (counter.loads, loads);
            EXPECT_EQ (f.managersPreset(), c.loaded);
            EXPECT_EQ (f.processor->presetManager.getCurrentPreset(), c.loaded);
            // The expected value is worked out from the place of the letter: D in "AbcD" has index
            // 3, hence 0.4.
            EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), (float) (presets.indexOf (c.loaded) + 1) / 10.0f);
            // A successful load clears the history, including the change made just before the
            // click.
            EXPECT_FALSE (f.processor->undoManager.canUndo());
            EXPECT_EQ (f.list().getSelectedId(), c.selectedId);
            EXPECT_EQ (f.list().getText(), c.loaded);
        }
        else
        {
            EXPECT_EQ (counter.loads, 0);
            EXPECT_TRUE (StateSnapshot (*f.processor) == before);
            EXPECT_EQ (f.list().getSelectedId(), selectedBefore);
            // Compared with the table as well as with the earlier value, so that a wrong selection
            // made already at opening does not pass as unchanged.
            EXPECT_EQ (f.list().getSelectedId(), c.selectedId);
            EXPECT_EQ (f.list().getText(), shownBefore);
        }
    }
}

TEST (PresetsContainerTest, PickingAPresetThatDoesNotLoadShowsTheCurrentOne)
{
    // Bad/ holds files that do not load, and two more made so after the
    // menu was built: one deleted, one replaced by a folder of its name.
    const char* const unloadable[] { "Empty", "Cut", "Binary", "Other", "Vanished", "Folder" };

    struct Case { const char* name; const char* current; const char* shown; };
    // Loose lies directly in the documents root. It can be loaded by name but has no menu item, so
    // the list shows no text while it is current.
    const Case cases[] {
        { "a listed preset is current", "B", "B" },
        { "none is current", "", "" },
        { "an unlisted preset is current", "Loose", "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetBarFixture f;
        f.writeBassAndC();
        f.writePreset (f.documentsRoot().getChildFile ("Loose.qob"), 0.7f);

        // The index picks the kind of damage. Vanished and Folder begin as an empty and a cut off
        // file, which gets them into the menu before they are changed below.
        for (int i = 0; i < 6; ++i)
            writeUnloadablePreset (f.musicRoot().getChildFile (juce::String ("Bad/") + unloadable[i] + ".qob"), i);

        if (juce::String (c.current).isNotEmpty())
        {
            ASSERT_TRUE (f.processor->presetManager.loadPreset (c.current));
        }

        f.openBar();
        dispatchPending();
        f.musicRoot().getChildFile ("Bad/Vanished.qob").deleteFile();
        // The file has to go first: a folder cannot be created under a name that a file still
        // holds.
        f.musicRoot().getChildFile ("Bad/Folder.qob").deleteFile();
        f.musicRoot().getChildFile ("Bad/Folder.qob").createDirectory();
        f.setParameter ("OUTPUT", 0.15f);
        makeUndoableChange (*f.processor);

        for (const auto* bad : unloadable)
        {
            SCOPED_TRACE (bad);
            // Taken anew for each name, so a change is blamed on the pick that made it.
            const StateSnapshot before (*f.processor);
            LoadCounter counter (f.processor->valueTreeState.state);

            f.pick (bad);

            EXPECT_EQ (counter.loads, 0);
            EXPECT_TRUE (StateSnapshot (*f.processor) == before);
            // The pick has already put the bad name into the list, so the bar must set it back: to
            // B where B is current, otherwise to nothing.
            EXPECT_EQ (f.list().getText(), c.shown);
            EXPECT_EQ (f.list().getSelectedId(), itemIdOf (f.list(), c.shown));
            // A failed load must lower the flag too. Left up, it would let the next selection from
            // elsewhere load a file.
            EXPECT_FALSE (f.bar->isListOpenedByUser());
        }
    }

    // The current preset's own file spoilt since it was loaded: picking it
    // leaves it current, but the list does not claim it loaded.
    PresetBarFixture f;
    f.writeBassAndC();
    f.processor->presetManager.loadPreset ("B");
    f.openBar();
    dispatchPending();
    // Spoilt after loading, so the processor still holds B's values while the file can no longer
    // supply them.
    writeUnloadablePreset (f.musicRoot().getChildFile ("Bass/B.qob"), 1);
    const StateSnapshot before (*f.processor);

    f.pick ("B");
    EXPECT_TRUE (StateSnapshot (*f.processor) == before);
    // Unlike the cases above, falling back to the current name would show B as if the pick had
    // worked, so nothing is selected.
    EXPECT_EQ (f.list().getSelectedId(), 0);
}

TEST (PresetsContainerTest, EmptyOrUnlistedCurrentPresetStepsToTheFirstOrTheLast)
{
    struct Case { const char* current; bool forward; const char* loaded; int selectedId; };
    // With no position to step from, forward takes item 1 and back takes the last, item 3. A name
    // without a file behaves like an empty one.
    const Case cases[] {
        { "", true, "A", 1 },
        { "", false, "C", 3 },
        { "Gone", true, "A", 1 },
        { "Gone", false, "C", 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("current '") + c.current + (c.forward ? "' forward" : "' back"));
        PresetBarFixture f;
        f.writeBassAndC();

        if (juce::String (c.current).isNotEmpty())
            f.processor->presetManager.currentPreset = c.current;

        f.openBar();
        dispatchPending();
        click (c.forward ? f.forwardButton() : f.previousButton());
        EXPECT_EQ (f.managersPreset(), c.loaded);
        EXPECT_EQ (f.list().getSelectedId(), c.selectedId);
    }
}

TEST (PresetsContainerTest, WithoutPresetsTheStepButtonsLoadAndSelectNothing)
{
    PresetBarFixture f;
    f.openBar();
    dispatchPending();
    const StateSnapshot before (*f.processor);
    LoadCounter counter (f.processor->valueTreeState.state);

    // One click in either direction, because with an empty list there is neither a first nor a
    // last item to fall back on.
    click (f.forwardButton());
    click (f.previousButton());
    dispatchPending();

    EXPECT_EQ (counter.loads, 0);
    EXPECT_EQ (f.list().getSelectedId(), 0);
    EXPECT_TRUE (StateSnapshot (*f.processor) == before);
}

TEST (PresetsContainerTest, PickingFromTheListLoadsOnceAfterThePopUpCloses)
{
    PresetBarFixture f;
    f.writeBassAndC();
    f.processor->presetManager.loadPreset ("A");
    f.openBar();
    dispatchPending();
    // The flag must be down here, or the selection below would count as the user's and load C.
    ASSERT_FALSE (f.bar->isListOpenedByUser());
    LoadCounter counter (f.processor->valueTreeState.state);

    // A selection that the user did not make from the list loads nothing.
    f.list().setSelectedId (3);
    dispatchPending();
    EXPECT_EQ (counter.loads, 0);

    // The user presses the list and picks B; the pop-up selects it asynchronously.
    f.pressList();
    EXPECT_TRUE (f.bar->isListOpenedByUser());
    f.list().setSelectedId (2);
    // Still zero, because the notification is queued: the load happens when the message is
    // dispatched.
    EXPECT_EQ (counter.loads, 0);
    dispatchPending();
    EXPECT_EQ (counter.loads, 1);
    EXPECT_EQ (f.managersPreset(), "B");
    EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), 0.2f);
    // The flag covers one choice. It is lowered when the selection arrives, and the next press has
    // to raise it again.
    EXPECT_FALSE (f.bar->isListOpenedByUser());
}

TEST (PresetsContainerTest, PickingEitherEntryOfACategoryInBothRootsLoadsTheMusicFile)
{
    PresetBarFixture f;
    // Same category and name in both roots, with different values: 0.1 means that the music file
    // was read, 0.9 the documents one.
    f.writePreset (f.musicRoot().getChildFile ("Bass/A.qob"), 0.1f);
    f.writePreset (f.documentsRoot().getChildFile ("Bass/A.qob"), 0.9f);
    f.openBar();

    // Nothing is selected after opening, so 2 and then 1 are both real changes and both notify.
    for (const auto id : { 2, 1 })
    {
        // Reset for each pick, since otherwise the 0.1 left by the first would hide a second pick
        // that loads nothing.
        f.setParameter ("INPUT", 0.5f);
        f.pressList();
        f.list().setSelectedId (id);
        dispatchPending();
        EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), 0.1f) << "item " << id;
    }
}

TEST (PresetsContainerTest, ListOpenedAndClosedWithoutAChoice)
{
    // Back selects with a synchronous notification, so the still raised flag
    // loads the preset a second time; forward selects silently and keeps it.
    struct Case { bool back; int loads; bool flagAfterwards; const char* loaded; };

    // Starting from B, back goes to A: the step loads it, the notification loads it again and
    // lowers the flag, making 2. Forward goes to C with one load and leaves the flag up for the
    // next selection that notifies.
    for (const auto& c : { Case { true, 2, false, "A" }, Case { false, 1, true, "C" } })
    {
        SCOPED_TRACE (c.back ? "back" : "forward");
        PresetBarFixture f;
        f.writeBassAndC();
        f.processor->presetManager.loadPreset ("B");
        f.openBar();
        dispatchPending();
        LoadCounter counter (f.processor->valueTreeState.state);

        f.pressList();   // and the pop-up closes without a choice
        click (c.back ? f.previousButton() : f.forwardButton());
        dispatchPending();

        EXPECT_EQ (counter.loads, c.loads);
        EXPECT_EQ (f.bar->isListOpenedByUser(), c.flagAfterwards);
        EXPECT_EQ (f.managersPreset(), c.loaded);
        EXPECT_EQ (f.list().getText(), c.loaded);
    }
}

TEST (PresetsContainerTest, OpeningSelectsTheCurrentPreset)
{
    // With the name in the state, it is only selected.
    {
        PresetBarFixture f;
        f.writeBassAndC();
        f.processor->presetManager.loadPreset ("C");
        // Differs from the 0.3 in C's file, so a load during opening would be visible in the
        // parameter as well as in the count.
        f.setParameter ("INPUT", 0.7f);
        LoadCounter counter (f.processor->valueTreeState.state);

        f.openBar();
        EXPECT_FALSE (f.bar->isListOpenedByUser());
        dispatchPending();
        EXPECT_EQ (f.list().getSelectedId(), 3);
        EXPECT_EQ (counter.loads, 0);
        EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), 0.7f);
    }

    // Without it (a host state that carried none), the name the manager holds
    // is loaded from its file once the selection arrives.
    {
        PresetBarFixture f;
        f.writeBassAndC();
        f.processor->presetManager.loadPreset ("B");
        // Removes the name from the state tree alone. The manager still holds B, which is the
        // mismatch this block is about.
        f.processor->valueTreeState.state.getChildWithName ("preset_state").removeProperty ("CurrentPreset", nullptr);
        f.setParameter ("INPUT", 0.7f);
        LoadCounter counter (f.processor->valueTreeState.state);

        f.openBar();
        // The order is the point: opening raises the flag and queues the selection of B, and the
        // file is read only when that message is dispatched, which turns 0.7 into 0.2.
        EXPECT_TRUE (f.bar->isListOpenedByUser());
        EXPECT_EQ (counter.loads, 0);
        dispatchPending();
        EXPECT_EQ (counter.loads, 1);
        EXPECT_EQ (f.list().getSelectedId(), 2);
        EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), 0.2f);
        EXPECT_FALSE (f.bar->isListOpenedByUser());
    }

    // A fresh state names nothing: nothing is selected and the flag waits.
    {
        PresetBarFixture f;
        f.writeBassAndC();
        f.openBar();
        dispatchPending();
        EXPECT_EQ (f.list().getSelectedId(), 0);
        // No selection arrived to lower the flag, so the next one that notifies will load its
        // preset, even without a press on the list.
        EXPECT_TRUE (f.bar->isListOpenedByUser());
    }
}

TEST (PresetsContainerTest, HelpSentences)
{
    PresetBarFixture f;
    auto& bar = f.openBar();

    const std::pair<juce::Component*, juce::String> table[] {
        { &f.saveButton(), "Save the preset." },
        { &f.previousButton(), "Scroll to the previous preset." },
        { &f.forwardButton(), "Scroll to the next preset." },
        { &f.list(), "View menu of presets." },
    };

    for (const auto& [widget, sentence] : table)
    {
        SCOPED_TRACE (sentence);
        // The handlers are called on the bar, with the widget as the event's component, so the
        // sentence is chosen by where the event came from.
        bar.mouseEnter (mouseEventOn (*widget));
        EXPECT_EQ (f.helpText, sentence);
        bar.mouseExit (mouseEventOn (*widget));
        EXPECT_TRUE (f.helpText.isEmpty());
        // The exit has just emptied the text, so the press must write the sentence itself; the
        // marker before the release does the same for mouseUp.
        bar.mouseDown (mouseEventOn (*widget));
        EXPECT_EQ (f.helpText, sentence);
        f.helpText = "something else";
        bar.mouseUp (mouseEventOn (*widget));
        EXPECT_EQ (f.helpText, sentence);
    }

    // Only a press on the list itself marks it as opened by the user.
    bar.refreshPresetList (false);
    ASSERT_FALSE (bar.isListOpenedByUser());

    for (auto* other : { static_cast<juce::Component*> (&f.saveButton()), static_cast<juce::Component*> (&f.previousButton()),
                         static_cast<juce::Component*> (&f.forwardButton()), static_cast<juce::Component*> (&bar) })
        bar.mouseDown (mouseEventOn (*other));

    EXPECT_FALSE (bar.isListOpenedByUser());
    bar.mouseDown (mouseEventOn (f.list()));
    EXPECT_TRUE (bar.isListOpenedByUser());

    // The bar's own area writes nothing; leaving it empties the text.
    bar.mouseEnter (mouseEventOn (bar));
    // This sentence is left over from the press on the list above, so entering the bar's own area
    // neither replaced nor cleared it.
    EXPECT_EQ (f.helpText, "View menu of presets.");
    bar.mouseExit (mouseEventOn (bar));
    EXPECT_TRUE (f.helpText.isEmpty());
}

TEST (PresetsContainerTest, SaveDialogOpensInTheMusicRootWithAProposedName)
{
    PresetBarFixture f;
    // A static call that needs no open bar. The fixture exists for its home folder, from which the
    // music root is taken.
    EXPECT_EQ (Brevant::PresetsContainer::getInitialSaveFile(), f.musicRoot().getChildFile ("Untitled.qob"));
}

TEST (PresetsContainerTest, SaveDialogResults)
{
    struct Case
    {
        const char* name;
        juce::String chosen;          // relative to the music root; empty for a cancelled dialog
        const char* writtenFile;      // relative to the music root, or nullptr when nothing is written
        const char* listedAndCurrent; // nullptr when the name does not become current
    };

    // The extension is appended, not swapped for what follows the last dot, so "Lead.Soft" becomes
    // "Lead.Soft.qob". An extension already there is recognised in any case and cut from the shown
    // name, as with "Pad.QOB". For a file in a category, the name that becomes current leaves the
    // folder out: "Bass/Sub" gives Sub.
    const Case cases[] {
        { "bare name gets the extension", "Lead", "Lead.qob", "Lead" },
        { "a name with a dot keeps it", "Lead.Soft", "Lead.Soft.qob", "Lead.Soft" },
        { "the extension in capitals is kept", "Pad.QOB", "Pad.QOB", "Pad" },
        { "into a category", "Bass/Sub", "Bass/Sub.qob", "Sub" },
        { "reserved name", "bright", nullptr, nullptr },
        { "a folder", "Bass", nullptr, nullptr },
        { "cancelled", {}, nullptr, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        PresetBarFixture f;
        // This also creates the Bass folder, which the case "a folder" then chooses as its target.
        f.writePreset (f.musicRoot().getChildFile ("Bass/A.qob"), 0.1f);
        // Differs from the chosen name "bright" in case and lies in another root and category, yet
        // the save is expected to be refused.
        f.writePreset (f.documentsRoot().getChildFile ("Keys/Bright.qob"), 0.4f);
        f.openBar();
        dispatchPending();

        // A preset that turns up on disk after the bar was built shows once
        // the list is rebuilt.
        f.writePreset (f.musicRoot().getChildFile ("Later.qob"), 0.6f);
        // Counted after Later is written, so a difference of one afterwards is the saved file and
        // nothing else, such as a leftover beside it.
        const auto filesBefore = f.home.getFolder().findChildFiles (juce::File::findFiles, true).size();
        const auto before = StateSnapshot (*f.processor);

        const auto cancelled = c.chosen.isEmpty();
        // An empty File stands for a cancelled dialog. This runs what follows the dialog without
        // opening one.
        f.bar->saveChooserFinished (cancelled ? juce::File() : f.musicRoot().getChildFile (c.chosen));
        dispatchPending();

        const auto filesAfter = f.home.getFolder().findChildFiles (juce::File::findFiles, true).size();
        // A refused save rebuilds the menu just like a successful one; cancelling is the case that
        // leaves it alone, and Later then stays unlisted.
        EXPECT_EQ (namesInMenu (f.list()).contains ("Later"), ! cancelled) << "rebuilt";

        if (c.writtenFile != nullptr)
        {
            EXPECT_TRUE (f.musicRoot().getChildFile (c.writtenFile).existsAsFile());
            EXPECT_EQ (filesAfter, filesBefore + 1);
            EXPECT_EQ (f.processor->presetManager.getCurrentPreset(), c.listedAndCurrent);
            EXPECT_EQ (f.list().getText(), c.listedAndCurrent);
        }
        else
        {
            EXPECT_EQ (filesAfter, filesBefore);
            EXPECT_TRUE (StateSnapshot (*f.processor) == before);
        }
    }
}

TEST (PresetsContainerTest, SavingWhileNothingIsSelectedLoadsTheSavedFileBack)
{
    PresetBarFixture f;
    f.openBar();
    dispatchPending();
    ASSERT_EQ (f.list().getSelectedId(), 0);
    f.setParameter ("INPUT", 0.35f);
    // The returned copy is dropped. The call is made because it flushes parameter values into the
    // tree, so that this write is over before the counter starts to listen.
    f.processor->valueTreeState.copyState();
    LoadCounter counter (f.processor->valueTreeState.state);

    f.bar->saveChooserFinished (f.musicRoot().getChildFile ("Mine"));
    EXPECT_TRUE (f.musicRoot().getChildFile ("Mine.qob").existsAsFile());
    // The name without its extension must not be left behind as a second file.
    EXPECT_FALSE (f.musicRoot().getChildFile ("Mine").exists());
    dispatchPending();

    // The flag survived the rebuild, so the selection loaded the file.
    EXPECT_EQ (counter.loads, 1);
    EXPECT_EQ (f.list().getText(), "Mine");
    // The value has gone through the text of a file and back, so a small difference is allowed.
    EXPECT_NEAR (f.parameterValue ("INPUT"), 0.35f, 1e-6f);
    EXPECT_FALSE (f.bar->isListOpenedByUser());

    // Saved again while it is selected, the name is merely selected.
    f.bar->saveChooserFinished (f.musicRoot().getChildFile ("Mine"));
    dispatchPending();
    // The first selection lowered the flag and Mine is already current, so saving again leaves the
    // count at 1.
    EXPECT_EQ (counter.loads, 1);
    EXPECT_EQ (f.list().getText(), "Mine");
}

TEST (PresetsContainerTest, SavesThatCannotBeWrittenLoseNothing)
{
    struct Case { const char* name; std::function<juce::File (PresetBarFixture&)> chosen; bool needsNonRoot; };
    const Case cases[] {
        { "a folder that cannot be written",
          [] (PresetBarFixture& f)
          {
              auto folder = f.musicRoot().getChildFile ("Locked");
              folder.createDirectory();
              // Read and execute let the folder be listed and entered, but no file can be created
              // in it.
              std::filesystem::permissions (folder.getFullPathName().toStdString(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
              return folder.getChildFile ("Lead");
          }, true },
        { "a name too long for the file system",
          [] (PresetBarFixture& f) { return f.musicRoot().getChildFile (juce::String::repeatedString ("x", 300)); }, false },
        { "a folder that does not exist",
          [] (PresetBarFixture& f) { return f.musicRoot().getChildFile ("Missing/Deeper/Lead"); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Skips this case alone; the other two do not depend on permissions and still run as root.
        if (c.needsNonRoot && runningAsRoot())
            continue;

        PresetBarFixture f;
        f.writeBassAndC();
        f.processor->presetManager.loadPreset ("B");
        f.openBar();
        dispatchPending();
        f.setParameter ("OUTPUT", 0.2f);
        // Taken after OUTPUT was changed, so the text contains a setting that no preset file holds
        // and that a reload of B would lose.
        const auto stateBefore = f.processor->valueTreeState.copyState().createXml()->toString();
        f.writePreset (f.musicRoot().getChildFile ("Later.qob"), 0.6f);

        f.bar->saveChooserFinished (c.chosen (f));
        dispatchPending();

        EXPECT_TRUE (namesInMenu (f.list()).contains ("Later")) << "rebuilt";
        EXPECT_FLOAT_EQ (f.parameterValue ("OUTPUT"), 0.2f);
        EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), 0.2f);

        // Only the state's name of the current preset may differ.
        auto stateAfter = f.processor->valueTreeState.copyState();
        // Puts B back in the copy, so that the comparison covers everything else. Setting an
        // existing property keeps its place, and the two texts stay comparable.
        stateAfter.getChildWithName ("preset_state").setProperty ("CurrentPreset", "B", nullptr);
        EXPECT_EQ (stateAfter.createXml()->toString(), stateBefore);

        // Gives the rights back, so that the folder's contents can be removed with the temporary
        // home. Locked exists in one case only, hence the error code, which avoids an exception in
        // the others.
        std::error_code ignored;
        std::filesystem::permissions (f.musicRoot().getChildFile ("Locked").getFullPathName().toStdString(),
                                      std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ignored);
    }
}

TEST (PresetsContainerTest, DamagedHugeAndOddlyNamedFilesStillList)
{
    PresetBarFixture f;
    const auto root = f.musicRoot();
    f.writePreset (root.getChildFile ("Good.qob"), 0.1f);
    root.getChildFile ("Empty.qob").create();
    root.getChildFile ("Cut.qob").replaceWithText ("<?xml version=\"1.0\"?><valuetree><PARAM id=\"INPUT\" val");
    const unsigned char noise[] { 0x00, 0xff, 0x13, 0x37, 0x89, 0x50, 0x4e, 0x47 };
    root.getChildFile ("Binary.qob").replaceWithData (noise, sizeof (noise));
    root.getChildFile ("Other.qob").replaceWithText ("<?xml version=\"1.0\"?><something><PARAM id=\"INPUT\" value=\"0.9\"/></something>");
    f.writePreset (root.getChildFile (" spaced  name .qob"), 0.2f);
    f.writePreset (root.getChildFile (juce::CharPointer_UTF8 ("\xc3\xbcml\xc3\xa4ut \xe2\x99\xab.qob")), 0.3f);
    f.writePreset (root.getChildFile ("back\\slash;semi,colon.qob"), 0.4f);
    // With the extension this makes 234 bytes, long but still below the usual limit of 255.
    f.writePreset (root.getChildFile (juce::String::repeatedString ("n", 230) + ".qob"), 0.5f);
    f.writePreset (root.getChildFile ("Cat/.hidden.qob"), 0.6f);
    // A folder that carries the preset extension. It is missing from the expected names, because
    // only files are listed.
    root.getChildFile ("Folder.qob").createDirectory();

    // Larger than any preset may be: listed, never read whole.
    const auto huge = root.getChildFile ("Huge.qob");
    huge.create();
    // Extends the empty file to 104,857,600 bytes without writing them one by one; the added part
    // reads as zeros.
    std::filesystem::resize_file (huge.getFullPathName().toStdString(), 100 * 1024 * 1024);

    f.openBar();
    dispatchPending();

    juce::StringArray expected { "Good", "Empty", "Cut", "Binary", "Other", " spaced  name ",
                                 juce::CharPointer_UTF8 ("\xc3\xbcml\xc3\xa4ut \xe2\x99\xab"), "back\\slash;semi,colon",
                                 juce::String::repeatedString ("n", 230), ".hidden", "Huge" };
    // Sorted the same way as the menu names, with case counting, so the joined strings can be
    // compared whole.
    expected.sort (false);
    EXPECT_EQ (namesInMenu (f.list()).joinIntoString ("|"), expected.joinIntoString ("|"));

    // None of the presets written above holds 0.65, so a load that should have failed would show
    // in INPUT.
    f.setParameter ("INPUT", 0.65f);
    f.processor->undoManager.beginNewTransaction();
    f.processor->valueTreeState.state.setProperty ("undoProbe", 1, &f.processor->undoManager);

    for (const auto* damaged : { "Empty", "Cut", "Binary", "Other", "Huge" })
    {
        SCOPED_TRACE (damaged);
        const StateSnapshot before (*f.processor);
        LoadCounter counter (f.processor->valueTreeState.state);

        f.pick (damaged);

        EXPECT_EQ (counter.loads, 0);
        EXPECT_TRUE (StateSnapshot (*f.processor) == before);
    }

    // The oddly named ones load.
    for (const auto& [name, input] : { std::pair<juce::String, float> { " spaced  name ", 0.2f },
                                       { juce::CharPointer_UTF8 ("\xc3\xbcml\xc3\xa4ut \xe2\x99\xab"), 0.3f },
                                       { "back\\slash;semi,colon", 0.4f },
                                       { ".hidden", 0.6f } })
    {
        SCOPED_TRACE (name);
        f.pick (name);
        EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), input);
    }
}

TEST (PresetsContainerTest, StepButtonsFollowTheDiskBetweenClicks)
{
    PresetBarFixture f;
    f.writeBassAndC();
    f.processor->presetManager.loadPreset ("B");
    f.openBar();
    dispatchPending();

    // C removed: forward from B wraps to A.
    f.musicRoot().getChildFile ("C.qob").deleteFile();
    // The menu still lists C, but stepping reads the folders anew: with A and B left, the item
    // after B is A.
    click (f.forwardButton());
    EXPECT_EQ (f.managersPreset(), "A");
    EXPECT_EQ (f.list().getSelectedId(), 1);

    // New files beyond the menu built earlier: loaded, and nothing past the
    // menu's end is selected.
    f.writePreset (f.musicRoot().getChildFile ("Bass/B2.qob"), 0.25f);
    f.writePreset (f.musicRoot().getChildFile ("Bass/B3.qob"), 0.26f);
    f.writePreset (f.musicRoot().getChildFile ("Z.qob"), 0.27f);
    // Loaded through the manager, which makes B3 current without the bar's menu being rebuilt.
    f.processor->presetManager.loadPreset ("B3");
    click (f.forwardButton());
    EXPECT_EQ (f.managersPreset(), "Z");
    EXPECT_FLOAT_EQ (f.parameterValue ("INPUT"), 0.27f);
    // The disk now lists A, B, B2, B3 and Z, so Z is fifth while the menu has three items. An ID
    // of 5 would match nothing there, and the selection is cleared. B3 in fourth place is treated
    // alike.
    EXPECT_EQ (f.list().getSelectedId(), 0);
    click (f.previousButton());
    EXPECT_EQ (f.managersPreset(), "B3");
    EXPECT_EQ (f.list().getSelectedId(), 0);

    // Everything gone: nothing is loaded or selected.
    f.musicRoot().deleteRecursively();
    const StateSnapshot before (*f.processor);
    click (f.forwardButton());
    click (f.previousButton());
    EXPECT_TRUE (StateSnapshot (*f.processor) == before);
    EXPECT_EQ (f.list().getSelectedId(), 0);
}

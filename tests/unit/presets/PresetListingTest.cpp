/*
 * Puts preset files and folders under the music and documents roots of a temporary home and checks
 * which names the preset manager lists, and in what order. The fixture builds the processor, and
 * with it the manager and the root folders, at the first manager() call, so a test decides what is
 * on disk before that. Most tests take the manager first, then add files and query it. The last
 * test turns to the current preset's name, which lives both in the manager and in the state tree.
 */
#include "PresetTestSupport.h"

namespace
{
    // Drops the order, for listings whose order is left to the file system.
    std::set<juce::String> asSet (const juce::StringArray& names)
    {
        return { names.begin(), names.end() };
    }

    // Keeps order and duplicates, so comparing with the result checks both.
    juce::StringArray list (std::initializer_list<const char*> names)
    {
        juce::StringArray result;

        for (const auto* name : names)
            result.add (name);

        return result;
    }
}

class PresetListing : public TemporaryHome
{
protected:
    // Callers name category folders that do not exist yet, so this relies on writeFile to create
    // them.
    void preset (const juce::File& folder, const juce::String& fileName)
    {
        writeFile (folder.getChildFile (fileName), rootOnlyPreset());
    }

    // The manager's roots must exist before the files go in; the processor
    // is built first and its manager then reads the folders at every call.
    Brevant::Service::PresetManager& manager()
    {
        // Built on demand rather than in SetUp, because two tests need to act on the home before
        // the roots are made.
        if (processor == nullptr)
            processor = std::make_unique<TemplateProcessor>();

        return processor->presetManager;
    }

    // Null until manager() has run, so a test must call that before using the processor directly.
    std::unique_ptr<TemplateProcessor> processor;
};

TEST_F (PresetListing, FreshAccountCreatesBothRootsAndListsNothing)
{
    ASSERT_FALSE (home.getChildFile ("Music").exists());
    ASSERT_FALSE (home.getChildFile ("Documents").exists());

    auto& presets = manager();

    EXPECT_TRUE (musicRoot().isDirectory());
    EXPECT_TRUE (documentsRoot().isDirectory());
    EXPECT_TRUE (presets.getUncategorisedPresets().isEmpty());
    EXPECT_TRUE (presets.getPresetsInCategory ({}).isEmpty());
    EXPECT_TRUE (presets.getPresetsInCategory ("Bass").isEmpty());
    EXPECT_TRUE (presets.getAllCategories().isEmpty());
    EXPECT_TRUE (presets.getDocumentsCategories().isEmpty());
    EXPECT_TRUE (presets.getDocumentsPresets().isEmpty());
    EXPECT_TRUE (presets.getAllPresets().isEmpty());

    EXPECT_TRUE (presets.currentPreset.getValue().isVoid());
    EXPECT_EQ (presets.getCurrentPreset(), juce::String());

    const auto& state = processor->valueTreeState.state;
    // The child is expected last in the tree, and empty: asking for the current name above must
    // not have stored one.
    const auto child = state.getChild (state.getNumChildren() - 1);
    EXPECT_TRUE (child.hasType ("preset_state"));
    EXPECT_EQ (child.getNumProperties(), 0);
    EXPECT_EQ (child.getNumChildren(), 0);
}

TEST_F (PresetListing, ExistingRootsAreKept)
{
    // Here the file comes before the manager, the reverse of the other tests.
    preset (musicRoot().getChildFile ("Bass"), "Deep.qob");
    manager();
    EXPECT_TRUE (musicRoot().getChildFile ("Bass/Deep.qob").existsAsFile());
}

TEST_F (PresetListing, CategoryInBothRootsGivesTheMusicFolderTwice)
{
    auto& presets = manager();
    preset (musicRoot().getChildFile ("Bass"), "Sub.qob");
    preset (musicRoot().getChildFile ("Bass"), "Growl.qob");
    preset (documentsRoot().getChildFile ("Bass"), "Hidden From Menu.qob");

    // Each root contributes its own entry, and the two are not merged.
    EXPECT_EQ (presets.getAllCategories(), list ({ "Bass", "Bass" }));
    EXPECT_EQ (presets.getDocumentsCategories(), list ({ "Bass" }));
    EXPECT_EQ (presets.getPresetsInCategory ("Bass"), list ({ "Growl", "Sub" }));
    EXPECT_EQ (presets.getDocumentsPresets(), list ({ "Growl", "Sub" }));
    // Both "Bass" entries resolve by name to the music folder, so its two presets appear twice and
    // the file in the documents folder does not appear.
    EXPECT_EQ (presets.getAllPresets(), list ({ "Growl", "Sub", "Growl", "Sub" }));
}

TEST_F (PresetListing, CategoryOnlyInDocumentsIsListedFromThere)
{
    auto& presets = manager();
    preset (documentsRoot().getChildFile ("Keys"), "Rhodes.qob");

    EXPECT_EQ (presets.getPresetsInCategory ("Keys"), list ({ "Rhodes" }));
    EXPECT_TRUE (presets.getPresetsInCategory ("Nowhere").isEmpty());
}

TEST_F (PresetListing, NamesSortNaturallyIgnoringCase)
{
    auto& presets = manager();
    musicRoot().getChildFile ("Pad 10").createDirectory();
    musicRoot().getChildFile ("pad 2").createDirectory();
    documentsRoot().getChildFile ("Lead").createDirectory();

    for (const auto* name : { "Step 10.qob", "step 9.qob", "b.qob", "A.qob" })
        preset (musicRoot().getChildFile ("Pad 10"), name);

    // Numbers compare by value, so 2 comes before 10, where plain text order would put "Pad 10"
    // first. Folders of both roots are sorted together.
    EXPECT_EQ (presets.getAllCategories(), list ({ "Lead", "pad 2", "Pad 10" }));
    EXPECT_EQ (presets.getPresetsInCategory ("Pad 10"), list ({ "A", "b", "step 9", "Step 10" }));
}

TEST_F (PresetListing, EntryNames)
{
    auto& presets = manager();
    const auto folder = musicRoot().getChildFile ("Pads.old");

    // Three of these count as presets. "Loud.QOB" shows that the extension's case is ignored,
    // "Lead.Soft.qob" loses only its last part, and ".qob" keeps its full name. "Lead.txt" and
    // "qob" lack the extension.
    for (const auto* name : { "Lead.Soft.qob", "Lead.txt", "Loud.QOB", "qob", ".qob" })
        preset (folder, name);

    folder.getChildFile ("Folder.qob").createDirectory();

    // A folder's name is cut at its last dot as if it were a file's.
    EXPECT_EQ (presets.getAllCategories(), list ({ "Pads" }));

    // The category named after the folder's entry name no longer finds it;
    // the folder's full name does.
    EXPECT_TRUE (presets.getPresetsInCategory ("Pads").isEmpty());
    EXPECT_EQ (presets.getPresetsInCategory ("Pads.old"), list ({ ".qob", "Lead.Soft", "Loud" }));
}

TEST_F (PresetListing, UncategorisedPresetsKeepTheFileSystemsOrder)
{
    auto& presets = manager();
    preset (musicRoot(), "b.qob");
    preset (musicRoot(), "A.qob");
    preset (documentsRoot(), "Not Listed.qob");
    preset (musicRoot().getChildFile ("Cat"), "In Category.qob");

    EXPECT_EQ (asSet (presets.getUncategorisedPresets()), (std::set<juce::String> { "A", "b" }));
    // An empty category means the loose files of the music root, and by this route they come
    // sorted.
    EXPECT_EQ (presets.getPresetsInCategory ({}), list ({ "A", "b" }));
}

TEST_F (PresetListing, AllPresetsFollowTheMenusOrder)
{
    auto& presets = manager();
    preset (musicRoot().getChildFile ("Zeta"), "Z2.qob");
    preset (musicRoot().getChildFile ("Zeta"), "Z1.qob");
    preset (documentsRoot().getChildFile ("alpha"), "A1.qob");
    preset (musicRoot(), "Loose One.qob");
    preset (musicRoot(), "Loose Two.qob");
    preset (documentsRoot(), "Documents Root.qob");

    const auto all = presets.getAllPresets();
    // Must hold before the pointer arithmetic below, which takes three entries and then two. The
    // sixth file, loose in the documents root, is not listed.
    ASSERT_EQ (all.size(), 5);
    // Categories come first, sorted across both roots, so alpha's preset from documents precedes
    // Zeta's from music.
    EXPECT_EQ (juce::StringArray (all.begin(), 3), list ({ "A1", "Z1", "Z2" }));
    EXPECT_EQ (asSet (juce::StringArray (all.begin() + 3, 2)), (std::set<juce::String> { "Loose One", "Loose Two" }));

    EXPECT_EQ (presets.getDocumentsPresets(), list ({ "A1" }));
}

TEST_F (PresetListing, StateNameWinsOverTheManagersOwn)
{
    auto& presets = manager();
    // The state holds no name yet, so the manager's own value is the fallback.
    presets.currentPreset = "Cold";
    EXPECT_EQ (presets.getCurrentPreset(), "Cold");

    processor->valueTreeState.state.getChildWithName ("preset_state").setProperty ("CurrentPreset", "Warm", nullptr);
    EXPECT_EQ (presets.getCurrentPreset(), "Warm");
    EXPECT_EQ (presets.currentPreset.getValue().toString(), "Cold");

    // A state without the child (for example one a host restored) gets it back.
    auto& state = processor->valueTreeState.state;
    state.removeChild (state.getChildWithName ("preset_state"), nullptr);
    // The call that reads the name also puts the missing child back, as the next line checks.
    EXPECT_EQ (presets.getCurrentPreset(), "Cold");
    EXPECT_TRUE (state.getChildWithName ("preset_state").isValid());
}

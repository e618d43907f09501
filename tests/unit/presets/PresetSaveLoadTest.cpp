/*
 * Saves and loads presets through the manager and checks the file on disk, the parameters, the
 * undo history and the preset's name. A save writes the state first and sets the new name
 * afterwards; a load finds a file by name, replaces the state, clears the history and sets the
 * name. The tests mostly write a file from a second processor, or from the session before changing
 * it, and then compare values parameter by parameter. Where a request must be refused, a
 * StateSnapshot before and after must be equal. The name is read from both the manager and the
 * state tree, since each keeps its own.
 */
#include "PresetTestSupport.h"

class PresetFiles : public TemporaryHome
{
protected:
    void SetUp() override
    {
        TemporaryHome::SetUp();
        processor = std::make_unique<TemplateProcessor>();
    }

    // The processor is released before the base fixture clears up the home it used.
    void TearDown() override
    {
        processor.reset();
        TemporaryHome::TearDown();
    }

    Brevant::Service::PresetManager& presets()    { return processor->presetManager; }

    // Reads the name straight from the state tree, so a test can tell it from the manager's own
    // copy.
    juce::String statePreset() const
    {
        return processor->valueTreeState.state.getChildWithName ("preset_state")["CurrentPreset"].toString();
    }

    juce::String savedPath (const juce::String& fileName) const
    {
        return musicRoot().getChildFile (fileName).getFullPathName();
    }

    // A preset file holding another processor's whole state, with distinct values.
    juce::File writePresetFrom (int seed, const juce::File& file)
    {
        // A separate processor supplies the state, so the one under test keeps its values and its
        // name.
        TemplateProcessor source;
        setDistinctValues (source, seed);
        file.getParentDirectory().createDirectory();
        // The non-fatal check is needed here, because a fatal one cannot be used in a function
        // that returns a value.
        EXPECT_TRUE (source.valueTreeState.copyState().createXml()->writeTo (file));
        return file;
    }

    // Gives the normalised value. The ID must belong to a parameter, since the result of the
    // lookup is used without a check.
    float valueOf (const juce::String& id) const
    {
        return processor->valueTreeState.getParameter (id)->getValue();
    }

    std::unique_ptr<TemplateProcessor> processor;
};

TEST_F (PresetFiles, SaveWritesTheStateAndSetsTheName)
{
    presets().savePreset (savedPath ("Lead.qob"));

    const auto first = juce::parseXML (musicRoot().getChildFile ("Lead.qob"));
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->hasTagName ("valuetree"));
    // One element for each parameter, and one more for preset_state.
    EXPECT_EQ (first->getNumChildElements(), processor->getParameters().size() + 1);
    ASSERT_NE (first->getChildByName ("preset_state"), nullptr);
    // No preset was current when this file was written, so it carries no name, not even its own.
    EXPECT_FALSE (first->getChildByName ("preset_state")->hasAttribute ("CurrentPreset"));

    EXPECT_EQ (presets().currentPreset.getValue().toString(), "Lead");
    EXPECT_EQ (statePreset(), "Lead");

    // The file keeps the name that was current before it was written.
    presets().savePreset (savedPath ("Pads/Warm.qob"));
    const auto second = juce::parseXML (musicRoot().getChildFile ("Pads/Warm.qob"));

    // The category folder was not there: a failed write still sets the name.
    EXPECT_EQ (second, nullptr);
    EXPECT_EQ (presets().getCurrentPreset(), "Warm");

    musicRoot().getChildFile ("Pads").createDirectory();
    // The failed save before this one already made "Warm" current, so this file does carry its own
    // name.
    presets().savePreset (savedPath ("Pads/Warm.qob"));
    const auto third = juce::parseXML (musicRoot().getChildFile ("Pads/Warm.qob"));
    ASSERT_NE (third, nullptr);
    EXPECT_EQ (third->getChildByName ("preset_state")->getStringAttribute ("CurrentPreset"), "Warm");
}

TEST_F (PresetFiles, SaveKeepsTheUndoHistoryAndAddsNoExtension)
{
    // Gives the history a step before the save, so its survival can be checked.
    makeUndoableChange (*processor);
    presets().savePreset (savedPath ("No Extension"));

    EXPECT_TRUE (musicRoot().getChildFile ("No Extension").existsAsFile());
    EXPECT_TRUE (processor->undoManager.canUndo());
    EXPECT_EQ (presets().getCurrentPreset(), "No Extension");

    // A relative path lands inside the music root.
    presets().savePreset ("Relative.qob");
    EXPECT_TRUE (musicRoot().getChildFile ("Relative.qob").existsAsFile());

    const StateSnapshot before (*processor);
    // An empty path is ignored altogether: the state and the current name stay as they are.
    presets().savePreset ({});
    EXPECT_EQ (StateSnapshot (*processor), before);
}

TEST_F (PresetFiles, SavedFileFormat)
{
    // An extra child with long attributes shows where lines wrap.
    auto extra = processor->valueTreeState.state.getOrCreateChildWithName ("extra", nullptr);
    const juce::String forty ("0123456789012345678901234567890123456789");
    // With its quotes, a takes 44 characters, so b still goes on the same line. Both together take
    // 89, which sends c to the next one, indented by two for the depth and seven for the tag's
    // opening.
    extra.setProperty ("a", forty, nullptr);
    extra.setProperty ("b", forty, nullptr);
    extra.setProperty ("c", "x", nullptr);

    presets().savePreset (savedPath ("Format.qob"));

    // Read as raw bytes, so that the line endings are checked exactly as they were written.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (musicRoot().getChildFile ("Format.qob").loadFileAsData (bytes));
    const auto text = bytes.toString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<valuetree>\r\n  <PARAM id=\""));
    EXPECT_TRUE (text.endsWith ("</valuetree>\r\n"));

    int lineFeeds = 0;

    for (int i = 0; i < text.length(); ++i)
    {
        // Together the two branches demand strict pairs: a line feed needs a carriage return
        // before it, and a carriage return needs a line feed after it.
        if (text[i] == '\n')
        {
            ++lineFeeds;
            ASSERT_TRUE (i > 0 && text[i - 1] == '\r') << "bare line feed at byte " << i;
        }
        else if (text[i] == '\r')
        {
            ASSERT_TRUE (i + 1 < text.length() && text[i + 1] == '\n') << "bare carriage return at byte " << i;
        }
    }

    // More line ends than parameters means that the elements are not run together on one line.
    EXPECT_GT (lineFeeds, processor->getParameters().size());

    // Past 60 characters of attributes the next one starts a new line,
    // indented under the first.
    EXPECT_TRUE (text.contains ("  <extra a=\"" + forty + "\" b=\"" + forty + "\"\r\n         c=\"x\"/>\r\n"));
}

TEST_F (PresetFiles, SavingTwiceReplacesTheFileWhole)
{
    const auto file = musicRoot().getChildFile ("Twice.qob");
    // Ten characters repeated 100000 times make a million bytes, far more than a preset. A smaller
    // file after the save shows that the old content did not stay behind the new.
    writeFile (file, juce::String::repeatedString ("left over ", 100000));

    presets().savePreset (file.getFullPathName());
    const auto firstSize = file.getSize();
    const auto first = juce::parseXML (file);
    ASSERT_NE (first, nullptr);
    EXPECT_LT (firstSize, 1000000);

    setDistinctValues (*processor, 3);
    // Taken before the second save. The first save already made "Twice" current, so the name in
    // this copy agrees with the one the file will hold.
    const auto expected = processor->valueTreeState.copyState().createXml();
    presets().savePreset (file.getFullPathName());

    const auto second = juce::parseXML (file);
    ASSERT_NE (second, nullptr);
    // The false makes the order of attributes count as well.
    EXPECT_TRUE (second->isEquivalentTo (expected.get(), false));
    EXPECT_FALSE (second->isEquivalentTo (first.get(), false));

    // No temporary file stays behind.
    EXPECT_EQ (musicRoot().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (PresetFiles, SaveRefusesTheNamesOfDocumentsPresets)
{
    // The preset lies in a category folder of the documents root, which is what reserves its name.
    writeFile (documentsRoot().getChildFile ("Bright Sounds/Bright.qob"), rootOnlyPreset());
    const auto elsewhere = home.getChildFile ("elsewhere");
    elsewhere.createDirectory();

    // Sets a current name that each refused save below must leave alone.
    presets().savePreset (savedPath ("Before.qob"));
    makeUndoableChange (*processor);

    // The paths vary the case, the folder, the extension, and whether the target lies in the music
    // root at all. Each comes down to the same name as "Bright", so the name decides and not the
    // place.
    for (const auto& path : { savedPath ("Bright.qob"),
                              savedPath ("BRIGHT.qob"),
                              savedPath ("Some Category/bright.QOB"),
                              elsewhere.getChildFile ("Bright.qob").getFullPathName(),
                              elsewhere.getChildFile ("bRiGhT").getFullPathName() })
    {
        const StateSnapshot before (*processor);
        presets().savePreset (path);

        EXPECT_FALSE (juce::File (path).exists()) << path;
        EXPECT_EQ (StateSnapshot (*processor), before) << path;
        EXPECT_EQ (presets().getCurrentPreset(), "Before");
        EXPECT_EQ (presets().currentPreset.getValue().toString(), "Before");
    }

    // Names under documents categories are reserved, not those lying loose there.
    writeFile (documentsRoot().getChildFile ("Loose.qob"), rootOnlyPreset());
    presets().savePreset (savedPath ("Loose.qob"));
    EXPECT_TRUE (musicRoot().getChildFile ("Loose.qob").existsAsFile());
}

TEST_F (PresetFiles, SavedPresetReproducesEveryParameterInAnotherProcessor)
{
    setDistinctValues (*processor, 1);
    presets().savePreset (savedPath ("Everything.qob"));

    // Its manager looks in the same temporary home, so it finds the file that the first processor
    // saved.
    TemplateProcessor other;
    makeUndoableChange (other);
    // The two must differ beforehand, otherwise equal values after the load would prove nothing.
    ASSERT_NE (other.valueTreeState.getParameter ("MASTER_MIX")->getValue(), valueOf ("MASTER_MIX"));

    other.presetManager.loadPreset ("Everything");

    const auto& parameters = processor->getParameters();
    ASSERT_EQ (other.getParameters().size(), parameters.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto& expected = parameterAt (*processor, i);
        auto& actual = parameterAt (other, i);
        // The parameters are paired by index, so the IDs have to agree before the values mean
        // anything.
        ASSERT_EQ (actual.paramID, expected.paramID);
        EXPECT_EQ (actual.getValue(), expected.getValue()) << expected.paramID;
        EXPECT_EQ (other.valueTreeState.getRawParameterValue (actual.paramID)->load(),
                   processor->valueTreeState.getRawParameterValue (expected.paramID)->load()) << expected.paramID;
    }

    EXPECT_FALSE (other.undoManager.canUndo());
    EXPECT_EQ (other.presetManager.getCurrentPreset(), "Everything");
    EXPECT_EQ (other.presetManager.currentPreset.getValue().toString(), "Everything");
}

TEST_F (PresetFiles, LoadFindsTheNameIgnoringCaseAtAnyDepth)
{
    // requested differs in case from the file in some cases; expectedName is the file's own
    // spelling, which must become the current name.
    struct Case { const char* relativePath; bool inMusicRoot; const char* requested; const char* expectedName; };

    const Case cases[] = {
        { "Pads/Lead.qob",                 true,  "lead",    "Lead"    },
        { "Pads/Deeper/Still/Buried.QOB",  true,  "BURIED",  "Buried"  },
        { "Loose.qob",                     true,  "Loose",   "Loose"   },
        { "Documents Root.qob",            false, "documents root", "Documents Root" },
        { "Cat/Sub/Two Down.qob",          false, "Two Down", "Two Down" },
    };

    int seed = 10;

    for (const auto& c : cases)
    {
        const auto root = c.inMusicRoot ? musicRoot() : documentsRoot();
        // The seed goes from 11 to 15, a new one for each case, so values left from the case
        // before are not taken for a successful load.
        writePresetFrom (++seed, root.getChildFile (c.relativePath));

        TemplateProcessor expected;
        setDistinctValues (expected, seed);

        // Gives the load a history to clear, which the last check in the loop looks for.
        makeUndoableChange (*processor);
        EXPECT_TRUE (presets().loadPreset (c.requested)) << c.relativePath;

        EXPECT_EQ (valueOf ("MASTER_MIX"), expected.valueTreeState.getParameter ("MASTER_MIX")->getValue()) << c.relativePath;
        EXPECT_EQ (valueOf ("SEQUENCE"), expected.valueTreeState.getParameter ("SEQUENCE")->getValue()) << c.relativePath;
        EXPECT_EQ (presets().getCurrentPreset(), c.expectedName);
        EXPECT_EQ (presets().currentPreset.getValue().toString(), c.expectedName);
        EXPECT_FALSE (processor->undoManager.canUndo()) << c.relativePath;
    }
}

TEST_F (PresetFiles, MusicRootWinsOverDocumentsRoot)
{
    writePresetFrom (1, documentsRoot().getChildFile ("A/Same.qob"));
    // The music copy lies deeper and in a folder that sorts later, so neither depth nor folder
    // name can explain why it wins.
    writePresetFrom (2, musicRoot().getChildFile ("Z/Deep/Same.qob"));

    TemplateProcessor expected;
    setDistinctValues (expected, 2);

    presets().loadPreset ("same");
    EXPECT_EQ (valueOf ("MASTER_MIX"), expected.valueTreeState.getParameter ("MASTER_MIX")->getValue());
    EXPECT_EQ (presets().getCurrentPreset(), "Same");
}

TEST_F (PresetFiles, FileWithOnlyTheRootElement)
{
    setDistinctValues (*processor, 5);
    // Serves only for its XML at the end, which holds the value that MASTER_MIX must still have.
    const StateSnapshot before (*processor);
    makeUndoableChange (*processor);

    std::vector<float> values;

    for (auto* parameter : processor->getParameters())
        values.push_back (parameter->getValue());

    // The file names no parameter, so there is nothing to apply and the values in use must stay.
    writeFile (musicRoot().getChildFile ("Empty State.qob"), rootOnlyPreset());
    presets().loadPreset ("Empty State");

    for (int i = 0; i < (int) values.size(); ++i)
        EXPECT_EQ (processor->getParameters()[i]->getValue(), values[(size_t) i]);

    const auto& state = processor->valueTreeState.state;
    int params = 0;

    for (const auto& child : state)
        params += child.hasType ("PARAM") ? 1 : 0;

    // The elements missing from the file are created again, one for each parameter.
    EXPECT_EQ (params, processor->getParameters().size());
    EXPECT_EQ (state.getChildWithName ("preset_state")["CurrentPreset"].toString(), "Empty State");
    EXPECT_FALSE (processor->undoManager.canUndo());

    // The values are written back into the tree and saved with the next save.
    EXPECT_EQ (juce::ValueTree::fromXml (before.xml).getChildWithProperty ("id", "MASTER_MIX")["value"],
               processor->valueTreeState.copyState().getChildWithProperty ("id", "MASTER_MIX")["value"]);
}

TEST_F (PresetFiles, FileMissingOneParameterKeepsThatOnesValue)
{
    TemplateProcessor source;
    setDistinctValues (source, 7);
    auto xml = source.valueTreeState.copyState().createXml();
    auto* masterMix = xml->getChildByAttribute ("id", "MASTER_MIX");
    ASSERT_NE (masterMix, nullptr);
    // The true deletes the element as well, so masterMix must not be used after this.
    xml->removeChildElement (masterMix, true);
    musicRoot().getChildFile ("Partial.qob").getParentDirectory().createDirectory();
    ASSERT_TRUE (xml->writeTo (musicRoot().getChildFile ("Partial.qob")));

    const auto masterMixBefore = valueOf ("MASTER_MIX");
    // If both values were equal, keeping the old one could not be told from loading the source's.
    ASSERT_NE (masterMixBefore, source.valueTreeState.getParameter ("MASTER_MIX")->getValue());

    presets().loadPreset ("Partial");

    for (int i = 0; i < processor->getParameters().size(); ++i)
    {
        auto& parameter = parameterAt (*processor, i);

        if (parameter.paramID == "MASTER_MIX")
            EXPECT_EQ (parameter.getValue(), masterMixBefore);
        else
            EXPECT_EQ (parameter.getValue(), parameterAt (source, i).getValue()) << parameter.paramID;
    }
}

TEST_F (PresetFiles, NothingFoundChangesNothing)
{
    writeFile (musicRoot().getChildFile ("Other.qob"), rootOnlyPreset());
    writeFile (musicRoot().getChildFile ("Wanted.txt"), rootOnlyPreset());
    // Creates a folder whose own name ends in the preset extension, for the request "Folder"
    // below.
    writeFile (musicRoot().getChildFile ("Folder.qob/Inside.qob"), rootOnlyPreset());
    makeUndoableChange (*processor);
    const StateSnapshot before (*processor);

    // Each name comes close to something on disk. "Wanted" exists only as a text file, "Other.qob"
    // would need a file called Other.qob.qob, "Othe" is merely the start of a name, and the two
    // with wildcards would match if they were taken as patterns.
    for (const auto* name : { "", "Wanted", "Other.qob", "Othe", "*", "Oth?r", "Folder" })
    {
        EXPECT_FALSE (presets().loadPreset (name)) << name;
        EXPECT_EQ (StateSnapshot (*processor), before) << name;
    }
}

// A well-formed document of another kind would become a state whose type the
// host restore refuses; it is refused here by the same test.
TEST_F (PresetFiles, OnlyAParameterStateDocumentLoads)
{
    writeFile (musicRoot().getChildFile ("Drawing.qob"),
               "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\"/></svg>\n");
    makeUndoableChange (*processor);
    const StateSnapshot before (*processor);

    EXPECT_FALSE (presets().loadPreset ("Drawing"));
    EXPECT_EQ (StateSnapshot (*processor), before);

    // The root element's case is ignored, so this counts as a parameter state. The value 0.25 is
    // exact in binary and can be compared directly.
    writeFile (musicRoot().getChildFile ("Shouting.qob"), "<VALUETREE><PARAM id=\"MASTER_MIX\" value=\"0.25\"/></VALUETREE>");
    EXPECT_TRUE (presets().loadPreset ("Shouting"));
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("MASTER_MIX")->load(), 0.25f);
    EXPECT_EQ (presets().getCurrentPreset(), "Shouting");

    // The session's state still restores after such a load.
    juce::MemoryBlock block;
    // Sends the loaded state through the calls a host uses to save and restore a session. The
    // upper-case root must not make the restore refuse it, and the preset's name travels along in
    // the state.
    processor->getStateInformation (block);
    TemplateProcessor restored;
    restored.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (restored.valueTreeState.getRawParameterValue ("MASTER_MIX")->load(), 0.25f);
    EXPECT_EQ (restored.presetManager.getCurrentPreset(), "Shouting");
}

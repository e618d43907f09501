/*
 * Loads presets from awkward surroundings: broken or huge files, link loops, locked folders, odd
 * names, and values that are not numbers. SetUp gives each test a processor with known values, a
 * good file "Known.qob" and a step in the undo history. Where a load must do nothing, a
 * StateSnapshot taken just before it is compared with one taken after; where it must work, the
 * preset name and parameter values are checked. Links and permissions are made with POSIX calls,
 * and TearDown undoes the permissions before the home is removed.
 */
#include "PresetTestSupport.h"

#include <chrono>
#include <cmath>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Leaves out the closing zero, so a file written from this ends with the text's last
    // character. Text with a zero inside would be cut there.
    juce::MemoryBlock bytesOf (const char* text)    { return { text, std::strlen (text) }; }
}

class PresetRobustness : public TemporaryHome
{
protected:
    void SetUp() override
    {
        // The base comes first, because the processor's manager creates its root folders while it
        // is built and the temporary home must be in place by then.
        TemporaryHome::SetUp();
        processor = std::make_unique<TemplateProcessor>();
        // LargeFileLoads builds the same values again from seed 2, so the two must change
        // together.
        setDistinctValues (*processor, 2);
        processor->presetManager.savePreset (musicRoot().getChildFile ("Known.qob").getFullPathName());
        // Done after the save, so that the session has an undo step which a load that should do
        // nothing would lose if it cleared the history.
        makeUndoableChange (*processor);
    }

    // The folder walk does not follow links, since tests leave folders that link to themselves and
    // links that lead elsewhere.
    void TearDown() override
    {
        // Folders made unreadable by a test must be removable again.
        for (const auto& folder : home.findChildFiles (juce::File::findDirectories, true, "*", juce::File::FollowSymlinks::no))
            ::chmod (folder.getFullPathName().toRawUTF8(), 0755);

        // The processor goes while the home it works in still exists.
        processor.reset();
        TemporaryHome::TearDown();
    }

    Brevant::Service::PresetManager& presets()    { return processor->presetManager; }

    // The target is stored as written, and a relative one is resolved from the link's own folder,
    // so "." is that folder and ".." its parent. A failed check leaves only this helper, not the
    // calling test.
    static void link (const juce::File& linkFile, const char* target)
    {
        linkFile.getParentDirectory().createDirectory();
        ASSERT_EQ (::symlink (target, linkFile.getFullPathName().toRawUTF8()), 0) << linkFile.getFullPathName();
    }

    // Every parameter's value and raw value are numbers within its range.
    void expectParametersSane (const char* context)
    {
        for (int i = 0; i < processor->getParameters().size(); ++i)
        {
            auto& parameter = parameterAt (*processor, i);
            // The normalised value must lie within 0 to 1, while the raw value is in the
            // parameter's own units and is held against its range.
            const auto value = parameter.getValue();
            const auto raw = processor->valueTreeState.getRawParameterValue (parameter.paramID)->load();
            const auto& range = parameter.getNormalisableRange();

            ASSERT_TRUE (std::isfinite (value) && value >= 0.0f && value <= 1.0f) << context << " " << parameter.paramID;
            ASSERT_TRUE (std::isfinite (raw) && raw >= range.start && raw <= range.end) << context << " " << parameter.paramID;
        }
    }

    // Made in SetUp and released in TearDown, so it is valid throughout a test body.
    std::unique_ptr<TemplateProcessor> processor;
};

TEST_F (PresetRobustness, BrokenFilesChangeNothing)
{
    // A well-formed file of another kind, encoded in memory. The stream lives in an inner scope
    // because the block gets its final size when the stream is destroyed.
    juce::MemoryBlock png;
    {
        juce::Image image (juce::Image::RGB, 8, 8, true);
        juce::MemoryOutputStream out (png, false);
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, out));
    }

    juce::MemoryBlock noise (4096);
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    juce::Random (42).fillBitsRandomly (noise.getData(), noise.getSize());

    const auto full = musicRoot().getChildFile ("Known.qob").loadFileAsString();

    // The name is both the file's name and the name asked for, so each case loads its own file.
    struct Case { const char* name; juce::MemoryBlock bytes; };
    // The cases fail at different depths: no bytes at all, XML that starts well and stops halfway
    // or inside an attribute, and content that is no XML from the first byte.
    const Case cases[] = {
        { "Empty",          {} },
        { "Truncated",      juce::MemoryBlock (full.toRawUTF8(), (size_t) full.getNumBytesAsUTF8() / 2) },
        { "Cut In A Tag",   bytesOf ("<?xml version=\"1.0\"?>\r\n<valuetree>\r\n  <PARAM id=\"MAS") },
        { "Picture",        png },
        { "Noise",          noise },
        { "Only Text",      bytesOf ("just some words") },
        { "Zeros",          juce::MemoryBlock (1000, true) },
    };

    for (const auto& c : cases)
        writeBytes (musicRoot().getChildFile (juce::String (c.name) + ".qob"), c.bytes.getData(), c.bytes.getSize());

    for (const auto& c : cases)
    {
        // Taken anew for each case, so a change is blamed on the file that caused it.
        const StateSnapshot before (*processor);
        EXPECT_FALSE (presets().loadPreset (c.name)) << c.name;
        EXPECT_EQ (StateSnapshot (*processor), before) << c.name;
    }
}

TEST_F (PresetRobustness, SymbolicLinkLoopsEndTheSearch)
{
    const auto root = musicRoot();
    const auto outside = home.getChildFile ("outside");

    // Gives the endless path Pads/self/self/... within one folder.
    link (root.getChildFile ("Pads/self"), ".");
    link (root.getChildFile ("Pads/up"), "..");
    // With the next line this makes a ring through two folders, which a check of a folder against
    // its direct parent would not notice.
    link (root.getChildFile ("A/toB"), "../B");
    link (root.getChildFile ("B/toA"), "../A");

    // Many links back to the root: following them blindly would take
    // exponential time before the kernel's link limit ends each path.
    for (int i = 0; i < 6; ++i)
        link (root.getChildFile ("Fan/back" + juce::String (i)), "..");

    // A link out of the tree into a folder that links to itself.
    link (outside.getChildFile ("again"), ".");
    link (root.getChildFile ("Out"), outside.getFullPathName().toRawUTF8());

    // A link to itself has the right name and extension but leads to no file that could be opened.
    link (root.getChildFile ("Loop.qob"), "Loop.qob");
    // A real file in an ordinary subfolder beside the loops. Finding it later shows that the
    // search does not end early just because loops are present.
    writePresetFile (root.getChildFile ("Pads/inner/Deep.qob"));

    const auto start = std::chrono::steady_clock::now();

    // Listings give the linked folders as categories; nothing recurses there.
    EXPECT_TRUE (presets().getAllCategories().contains ("Pads"));
    // The result is not compared; what counts is that the call comes back.
    presets().getAllPresets();

    const StateSnapshot before (*processor);
    // A name that matches nothing is the longest search, since it cannot stop at a first hit.
    presets().loadPreset ("Missing");
    EXPECT_EQ (StateSnapshot (*processor), before);

    // The first match is a link to itself, not a file.
    presets().loadPreset ("loop");
    EXPECT_EQ (StateSnapshot (*processor), before);

    // The request differs in case, and the name reported is the file's own spelling.
    presets().loadPreset ("deep");
    EXPECT_EQ (presets().getCurrentPreset(), "Deep");

    // The limit covers both listings and all three loads together.
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (10));
}

TEST_F (PresetRobustness, LinkedFoldersAndFilesAreFollowed)
{
    // Lies outside both roots, so its files can be reached only through the links.
    const auto elsewhere = home.getChildFile ("elsewhere");
    writePresetFile (elsewhere.getChildFile ("Linked Folder Preset.qob"));
    writePresetFile (elsewhere.getChildFile ("target.qob"));
    link (musicRoot().getChildFile ("Linked"), elsewhere.getFullPathName().toRawUTF8());
    link (documentsRoot().getChildFile ("Linked File.qob"), elsewhere.getChildFile ("target.qob").getFullPathName().toRawUTF8());

    EXPECT_EQ (presets().getPresetsInCategory ("Linked"), juce::StringArray ("Linked Folder Preset", "target"));

    presets().loadPreset ("Linked Folder Preset");
    EXPECT_EQ (presets().getCurrentPreset(), "Linked Folder Preset");

    // The file is found under the link's name, and that name becomes current, not "target".
    presets().loadPreset ("linked file");
    EXPECT_EQ (presets().getCurrentPreset(), "Linked File");
}

TEST_F (PresetRobustness, UnreadableFoldersAndFiles)
{
    // Root passes the permission checks, so the expectations below would fail for a reason that
    // has nothing to do with the loader.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop reads when running as root";

    writePresetFile (musicRoot().getChildFile ("Locked/Inside.qob"));
    writePresetFile (musicRoot().getChildFile ("Open/Reachable.qob"));
    const auto closed = writePresetFile (musicRoot().getChildFile ("Open/Closed.qob"));
    // Without any permission the folder can be neither listed nor entered. If the mode could not
    // be set, the rest would prove nothing, so the test ends here.
    ASSERT_EQ (::chmod (musicRoot().getChildFile ("Locked").getFullPathName().toRawUTF8(), 0), 0);
    ASSERT_EQ (::chmod (closed.getFullPathName().toRawUTF8(), 0), 0);

    EXPECT_TRUE (presets().getPresetsInCategory ("Locked").isEmpty());
    // The folder's own name is read from its parent, so it stays a category although it lists as
    // empty.
    EXPECT_TRUE (presets().getAllCategories().contains ("Locked"));

    const StateSnapshot before (*processor);
    presets().loadPreset ("Inside");
    EXPECT_EQ (StateSnapshot (*processor), before);
    // Unlike "Inside", this file can be found by name and fails only when it is read. Both must
    // end without a change.
    presets().loadPreset ("Closed");
    EXPECT_EQ (StateSnapshot (*processor), before);

    // Lies beside the closed file and next to the locked folder, so neither may stop the search.
    presets().loadPreset ("Reachable");
    EXPECT_EQ (presets().getCurrentPreset(), "Reachable");
}

TEST_F (PresetRobustness, LargeFileLoads)
{
    auto xml = processor->valueTreeState.copyState().createXml();
    auto* padding = xml->createNewChildElement ("padding");
    // Sixteen characters repeated 262144 times make 4 MiB for this one attribute; the XML around
    // it pushes the file past the size checked below.
    padding->setAttribute ("bulk", juce::String::repeatedString ("0123456789abcdef", 4 * 1024 * 1024 / 16));
    const auto file = musicRoot().getChildFile ("Large.qob");
    ASSERT_TRUE (xml->writeTo (file));
    ASSERT_GT (file.getSize(), 4 * 1024 * 1024);

    // Moves the session away from the saved values, so that the load has something to restore.
    setDistinctValues (*processor, 9);
    const auto start = std::chrono::steady_clock::now();
    presets().loadPreset ("Large");
    EXPECT_LT (std::chrono::steady_clock::now() - start, std::chrono::seconds (20));

    EXPECT_EQ (presets().getCurrentPreset(), "Large");
    // An element the parameters know nothing of is carried into the state rather than dropped.
    EXPECT_TRUE (processor->valueTreeState.state.getChildWithName ("padding").isValid());

    TemplateProcessor expected;
    setDistinctValues (expected, 2);

    for (int i = 0; i < processor->getParameters().size(); ++i)
        EXPECT_EQ (parameterAt (*processor, i).getValue(), parameterAt (expected, i).getValue());

    // Several megabytes of noise are no preset either.
    juce::MemoryBlock noise (6 * 1024 * 1024);
    juce::Random random (7);
    random.fillBitsRandomly (noise.getData(), noise.getSize());
    writeBytes (musicRoot().getChildFile ("Noise.qob"), noise.getData(), noise.getSize());

    const StateSnapshot before (*processor);
    presets().loadPreset ("Noise");
    EXPECT_EQ (StateSnapshot (*processor), before);
}

TEST_F (PresetRobustness, UnusualNames)
{
    for (const auto* name : { "With Spaces  Twice", "Dots.In.The.Name", "Wärme Ünd Söhne", "日本語", "Quote's \"Name\" & <More>",
                              "Tab\tIn", ".Hidden", "Star*And?Question", "Back\\Slash" })
    {
        // The names hold characters outside ASCII, so the bytes have to be converted as UTF-8
        // explicitly.
        const auto presetName = juce::String::fromUTF8 (name);
        const auto path = musicRoot().getChildFile ("Odd/" + presetName + ".qob");
        path.getParentDirectory().createDirectory();

        presets().savePreset (path.getFullPathName());
        ASSERT_TRUE (path.existsAsFile()) << name;
        EXPECT_TRUE (presets().getPresetsInCategory ("Odd").contains (presetName)) << name;

        // The save has set the name in the manager and in the state. Both are overwritten here, so
        // the checks after the load can pass only if the load sets them itself.
        presets().currentPreset = juce::var();
        processor->valueTreeState.state.getChildWithName ("preset_state").setProperty ("CurrentPreset", "Other", nullptr);
        presets().loadPreset (presetName);
        EXPECT_EQ (presets().getCurrentPreset(), presetName) << name;
        EXPECT_EQ (presets().currentPreset.getValue().toString(), presetName) << name;
    }

    // Wildcard characters in a requested name are taken literally.
    const StateSnapshot before (*processor);
    // Read as a pattern this would match "Star*And?Question" from the list above: the question
    // mark takes the star, and the star takes the rest.
    presets().loadPreset ("Star?And*");
    EXPECT_EQ (StateSnapshot (*processor), before);
}

TEST_F (PresetRobustness, ValuesThatAreNoNumbersKeepParametersInRange)
{
    // The numbers fail in different ways: 1e999 is beyond a double, while 1e39 fits a double but
    // is beyond a float, whose limit is about 3.4e38. The last entries have no number, or one
    // followed by other characters.
    for (const auto* text : { "nan", "NaN", "-nan", "inf", "-inf", "1e999", "-1e999", "1e39", "not a number", "", "0x10", "12abc" })
    {
        auto xml = processor->valueTreeState.copyState().createXml();

        for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
            child->setAttribute ("value", text);

        // The text itself would make a poor file name. "nan" and "NaN" would also differ only in
        // case, which the search ignores, so the hash keeps their files apart.
        const auto name = juce::String ("Values ") + juce::String::toHexString (juce::String (text).hashCode());
        ASSERT_TRUE (xml->writeTo (musicRoot().getChildFile (name + ".qob")));

        presets().loadPreset (name);
        // Shows that the file was accepted, so the range check below judges values that went
        // through a load.
        ASSERT_EQ (presets().getCurrentPreset(), name);
        expectParametersSane (text);
    }
}

TEST_F (PresetRobustness, ValueThatIsNoNumberKeepsTheCurrentValue)
{
    auto xml = processor->valueTreeState.copyState().createXml();
    xml->getChildByAttribute ("id", "MASTER_MIX")->setAttribute ("value", "nan");
    xml->getChildByAttribute ("id", "PREAMP")->setAttribute ("value", "inf");
    ASSERT_TRUE (xml->writeTo (musicRoot().getChildFile ("Nan.qob")));

    // The session now differs from the file, which still holds the seed 2 values apart from the
    // two replaced ones. A kept value can thus be told from a loaded one.
    setDistinctValues (*processor, 4);
    const auto masterMix = processor->valueTreeState.getParameter ("MASTER_MIX")->getValue();
    const auto preAmp = processor->valueTreeState.getParameter ("PREAMP")->getValue();
    const auto sequence = processor->valueTreeState.getParameter ("SEQUENCE")->getValue();

    presets().loadPreset ("Nan");

    EXPECT_EQ (processor->valueTreeState.getParameter ("MASTER_MIX")->getValue(), masterMix);
    EXPECT_EQ (processor->valueTreeState.getParameter ("PREAMP")->getValue(), preAmp);

    // The others take the file's values.
    EXPECT_NE (processor->valueTreeState.getParameter ("SEQUENCE")->getValue(), sequence);
    expectParametersSane ("one nan");

    // What is saved next holds numbers only.
    const auto saved = processor->valueTreeState.copyState();
    EXPECT_FALSE (std::isnan ((float) saved.getChildWithProperty ("id", "MASTER_MIX")["value"]));
}

// The XML reader would follow a document type declaration to the file it names
// and expand its entities without limit (an endless read of /dev/zero, or a
// self-referring entity that overflows the stack); such files are refused.
TEST_F (PresetRobustness, DocumentTypeDeclarationsAreRefused)
{
    // Writes the text with the byte order mark ff fe, which announces little-endian units. The
    // units themselves are copied in the machine's own order, so the two agree on little-endian
    // machines.
    const auto utf16 = [] (const juce::String& text)
    {
        juce::MemoryOutputStream out;
        out.writeByte ((char) 0xff);
        out.writeByte ((char) 0xfe);
        const auto* wide = text.toUTF16().getAddress();

        // sizeInBytes() counts the closing zero unit, and the 2 subtracted leaves it out of the
        // file.
        for (size_t i = 0; i < juce::CharPointer_UTF16 (wide).sizeInBytes() - 2; ++i)
            out.writeByte (reinterpret_cast<const char*> (wide)[i]);

        return out.getMemoryBlock();
    };

    const juce::String body ("<valuetree a=\"&e;\"><PARAM id=\"MASTER_MIX\" value=\"0.5\"/></valuetree>");

    struct Case { const char* name; juce::MemoryBlock bytes; };
    // The cases are an outside file, an entity that contains itself, an entity that would expand
    // normally, and a two-byte encoding. The third shows that the declaration alone is reason
    // enough to refuse; in the fourth a search for the declaration's plain bytes would miss it.
    const Case cases[] = {
        { "Endless Read",   bytesOf ("<?xml version=\"1.0\"?>\n<!DOCTYPE valuetree SYSTEM \"/dev/zero\">\n"
                                     "<valuetree a=\"&e;\"><PARAM id=\"MASTER_MIX\" value=\"0.5\"/></valuetree>") },
        { "Self Reference", bytesOf ("<?xml version=\"1.0\"?><!DOCTYPE valuetree [<!ENTITY e \"x&e;\">]>"
                                     "<valuetree a=\"&e;\">&e;</valuetree>") },
        { "Plain Entity",   bytesOf ("<!DOCTYPE valuetree [<!ENTITY e \"x\">]>"
                                     "<valuetree a=\"&e;\"><PARAM id=\"MASTER_MIX\" value=\"0.5\"/></valuetree>") },
        { "Wide",           utf16 ("<!DOCTYPE valuetree [<!ENTITY e \"x&e;\">]>" + body) },
    };

    for (const auto& c : cases)
    {
        writeBytes (musicRoot().getChildFile (juce::String (c.name) + ".qob"), c.bytes.getData(), c.bytes.getSize());

        const StateSnapshot before (*processor);
        EXPECT_FALSE (presets().loadPreset (c.name)) << c.name;
        EXPECT_EQ (StateSnapshot (*processor), before) << c.name;
    }

    // A wide-character file without a declaration still loads.
    const auto wide = utf16 ("<valuetree><PARAM id=\"MASTER_MIX\" value=\"0.5\"/></valuetree>");
    writeBytes (musicRoot().getChildFile ("Wide Plain.qob"), wide.getData(), wide.getSize());
    presets().loadPreset ("Wide Plain");
    // The value 0.5 is exact in binary, so it can be compared without a tolerance.
    EXPECT_EQ (processor->valueTreeState.getRawParameterValue ("MASTER_MIX")->load(), 0.5f);
}

// A file with two elements for one parameter, one of them not a number: the
// valid one wins in either order, and the state keeps one element per ID.
TEST_F (PresetRobustness, DuplicatedParameterElementsKeepTheValidValue)
{
    const char* ids[] { "MASTER_MIX", "ATTACKS3", "PAN_ROWS731", "LENGTHS2", "SEQUENCE" };

    for (const bool validFirst : { true, false })
    {
        SCOPED_TRACE (validFirst ? "valid element first" : "valid element last");

        setDistinctValues (*processor, 6);
        auto xml = processor->valueTreeState.copyState().createXml();

        for (const auto* id : ids)
        {
            // Position of the parameter's element among its siblings. It is counted afresh for
            // each ID, because every insertion shifts the elements behind it.
            int index = 0;

            for (auto* child : xml->getChildIterator())
            {
                if (child->getStringAttribute ("id") == id)
                    break;

                ++index;
            }

            auto* duplicate = new juce::XmlElement ("PARAM");
            duplicate->setAttribute ("id", id);
            duplicate->setAttribute ("value", "nan");
            // With the valid element at index 3, inserting at 4 puts the copy behind it, while
            // inserting at 3 puts the copy in front and moves the valid one to 4. The XML tree
            // takes ownership of the new element.
            xml->insertChildElement (duplicate, index + (validFirst ? 1 : 0));
        }

        ASSERT_TRUE (xml->writeTo (musicRoot().getChildFile ("Twice.qob")));
        std::vector<float> expected;

        // Read before the next values are set, while the processor still holds what the valid
        // elements say.
        for (const auto* id : ids)
            expected.push_back (processor->valueTreeState.getRawParameterValue (id)->load());

        setDistinctValues (*processor, 9);
        presets().loadPreset ("Twice");
        expectParametersSane ("duplicates");

        const auto state = processor->valueTreeState.copyState();

        for (size_t i = 0; i < std::size (ids); ++i)
        {
            EXPECT_EQ (processor->valueTreeState.getRawParameterValue (ids[i])->load(), expected[i]) << ids[i];

            int elements = 0;

            // Counts in the state after the load, where the extra element must be gone and not
            // merely outvoted.
            for (const auto& child : state)
                elements += child["id"].toString() == ids[i] ? 1 : 0;

            EXPECT_EQ (elements, 1) << ids[i];
        }
    }
}

/*
 * Tests how the processor saves its state to a binary block and loads it back. The fixture holds
 * two processors: source, given known values, and target, which usually receives blocks made from
 * it or built by hand. Helpers produce blocks that are well formed or broken on purpose, and most
 * checks compare parameter values or the whole saved state before and after a load. Saving again
 * is thus the yardstick for "nothing changed", which relies on equal states giving equal bytes.
 */
#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // Takes the value in the parameter's own units and converts it to the 0 to 1 scale the setter
    // needs.
    void set (TemplateProcessor& p, const juce::String& id, float plainValue)
    {
        auto* parameter = p.valueTreeState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Reads the value in the parameter's own units, unlike getValue, which is normalised.
    float plain (TemplateProcessor& p, const juce::String& id)
    {
        return p.valueTreeState.getRawParameterValue (id)->load();
    }

    juce::MemoryBlock stateOf (TemplateProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    // Normalised values in the processor's parameter order, so two processors can be compared
    // element by element.
    std::vector<float> allValues (TemplateProcessor& p)
    {
        std::vector<float> values;
        for (auto* parameter : p.getParameters())
            values.push_back (parameter->getValue());
        return values;
    }

    // Wraps the XML in a correct header, so a refusal can come only from its content. The text
    // must parse, as the result is dereferenced.
    juce::MemoryBlock blockFromXml (const juce::String& xmlText)
    {
        const auto xml = juce::parseXML (xmlText);
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
        return block;
    }

    // Writes the header fields as given, without checking them against the text, so they can
    // contradict it. The layout is 4 bytes of magic, 4 of length, both little-endian, then the
    // text and, unless terminate is false, a zero byte. 0x21324356 comes out as the characters
    // VC2!.
    juce::MemoryBlock rawBlock (juce::uint32 magic, juce::int32 length, const juce::String& text, bool terminate = true)
    {
        juce::MemoryOutputStream out;
        out.writeInt ((int) magic);
        out.writeInt (length);
        out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
        if (terminate)
            out.writeByte (0);
        return out.getMemoryBlock();
    }

    class HostState : public testing::Test
    {
    protected:
        void SetUp() override
        {
            set (source, "RATES2", 0.31f);
            set (source, "ATTACKS5", 0.4f);
            set (source, "AMP_ROWS47", 0.0f);
            set (source, "SYNCS1", 1.0f);
            set (source, "LENGTHS6", 5.0f);
            set (source, "PAN_ROWS03", -0.75f);
            set (source, "SEQUENCE", 4.0f);
            set (source, "INPUT", 0.2f);
            // A child that is not a parameter, to show that the rest of the tree travels with the
            // block too.
            source.valueTreeState.state.getOrCreateChildWithName ("lastSize", nullptr)
                .setProperty ("width", 900, nullptr).setProperty ("height", 450, nullptr);
        }

        TemplateProcessor source, target;
    };
}

TEST_F (HostState, BlockHasTheBinaryXmlLayout)
{
    const auto block = stateOf (source);
    // 8 header bytes and the closing zero make 9, so anything longer has text in it.
    ASSERT_GT (block.getSize(), 9u);

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes), 4), "VC2!");
    // The length field covers the text alone, without header or terminator.
    EXPECT_EQ ((size_t) juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8), (int) block.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "valuetree");
    EXPECT_NE (xml->getChildByName ("preset_state"), nullptr);
    EXPECT_NE (xml->getChildByName ("lastSize"), nullptr);

    int params = 0;
    // Counts a child only if it has both attributes, so a parameter saved without its id or value
    // makes the total fall short.
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        params += child->hasAttribute ("id") && child->hasAttribute ("value") ? 1 : 0;
    EXPECT_EQ (params, 639);
}

TEST_F (HostState, RoundTripRestoresEveryValueAndEmptiesTheUndoHistory)
{
    // Differs from the source's 0.31, so the load has something to overwrite.
    set (target, "RATES2", 0.9f);
    target.undoManager.beginNewTransaction();
    // Puts a step into the undo history; without it the later check that nothing can be undone
    // would pass on an empty history.
    target.valueTreeState.state.setProperty ("marker", 1, &target.undoManager);
    ASSERT_TRUE (target.undoManager.canUndo());

    const auto block = stateOf (source);
    target.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_EQ (allValues (target), allValues (source));
    EXPECT_FALSE (target.undoManager.canUndo());
    EXPECT_FLOAT_EQ (plain (target, "ATTACKS5"), 0.4f);
    EXPECT_FLOAT_EQ (plain (target, "LENGTHS6"), 5.0f);

    const auto size = target.valueTreeState.state.getChildWithName ("lastSize");
    EXPECT_EQ ((int) size.getProperty ("width"), 900);
    EXPECT_EQ ((int) size.getProperty ("height"), 450);

    // Saving the restored state gives the same block back.
    EXPECT_EQ (stateOf (target), block);
}

TEST_F (HostState, RootTagIsComparedIgnoringCase)
{
    // copyState returns a separate tree, so renaming the root here leaves the source processor
    // alone.
    auto xml = source.valueTreeState.copyState().createXml();
    xml->setTagName ("VALUETREE");
    juce::MemoryBlock upper;
    juce::AudioProcessor::copyXmlToBinary (*xml, upper);
    target.setStateInformation (upper.getData(), (int) upper.getSize());
    EXPECT_FLOAT_EQ (plain (target, "RATES2"), 0.31f);

    xml->setTagName ("othertree");
    set (source, "RATES2", 0.5f);
    juce::MemoryBlock other;
    juce::AudioProcessor::copyXmlToBinary (*xml, other);
    // Taken after the first load, so it already holds the values that came in under the upper-case
    // tag.
    const auto before = stateOf (target);
    target.setStateInformation (other.getData(), (int) other.getSize());
    EXPECT_EQ (stateOf (target), before);
}

TEST_F (HostState, BadBlocksChangeNothing)
{
    const auto good = stateOf (source);
    // Skips the 8 header bytes and leaves out the final zero, which gives the bare XML for the
    // cases below.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (good.getData()) + 8, (int) good.getSize() - 9);

    struct Case { const char* what; juce::MemoryBlock block; };
    // Each entry breaks one thing and keeps the rest plausible. The wrong magic is one too high,
    // and its length and text are correct. The cut block announces the 400 bytes it really has, so
    // the header holds up and the XML is what ends early. The last one is a proper block whose
    // root has another name.
    std::vector<Case> cases {
        { "empty", {} },
        { "eight bytes", rawBlock (0x21324356, 0, {}, false) },
        { "length 0", rawBlock (0x21324356, 0, {}) },
        { "negative length", rawBlock (0x21324356, -5, text) },
        { "wrong magic", rawBlock (0x21324357, text.getNumBytesAsUTF8(), text) },
        { "not xml", rawBlock (0x21324356, 20, "this is not xml text") },
        { "cut in the middle", rawBlock (0x21324356, 400, text.substring (0, 400), false) },
        { "other root", blockFromXml ("<other><PARAM id=\"RATES2\" value=\"0.5\"/></other>") },
    };

    // Taken once for all cases, so a change slipping through in one of them also shows in those
    // that follow.
    const auto before = stateOf (target);
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        target.setStateInformation (c.block.getData(), (int) c.block.getSize());
        EXPECT_EQ (stateOf (target), before);
    }

    // No data at all, so the size has to be looked at before any header byte is read.
    target.setStateInformation (nullptr, 0);
    EXPECT_EQ (stateOf (target), before);
}

TEST_F (HostState, LengthFieldLargerThanTheDataIsCutToTheData)
{
    const auto good = stateOf (source);
    auto oversized = good;
    juce::ByteOrder::littleEndianInt (oversized.getData());
    auto* bytes = static_cast<juce::uint8*> (oversized.getData());
    // Still positive as a signed 32-bit number, so it differs from the negative length above: the
    // reader has to limit it to the bytes present, and then the intact text loads in full.
    const juce::uint32 huge = 0x7ffffff0;
    std::memcpy (bytes + 4, &huge, 4);

    target.setStateInformation (oversized.getData(), (int) oversized.getSize());
    EXPECT_EQ (allValues (target), allValues (source));
}

TEST_F (HostState, MissingParamChildKeepsThatParameter)
{
    // Both start at 0.5 in the target, and the source sets neither PAN_ROWS04 nor its saved entry
    // apart, so one parameter shows what a missing child does and the other what a present one
    // does.
    set (target, "PAN_ROWS03", 0.5f);
    set (target, "PAN_ROWS04", 0.5f);

    auto xml = source.valueTreeState.copyState().createXml();
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        if (child->getStringAttribute ("id") == "PAN_ROWS03")
        {
            // Deletes the child the iterator stands on, so the loop must end here and not step on
            // from it.
            xml->removeChildElement (child, true);
            break;
        }

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    target.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (plain (target, "PAN_ROWS03"), 0.5f);
    // Its child is still in the block, so the source's value of 0 replaces the 0.5.
    EXPECT_FLOAT_EQ (plain (target, "PAN_ROWS04"), 0.0f);
    EXPECT_FLOAT_EQ (plain (target, "RATES2"), 0.31f);
}

TEST_F (HostState, ABlockWithoutChildrenLeavesTheTreeWithoutThem)
{
    // Loaded into the source, which has a lastSize child from SetUp that can be seen to vanish.
    // The tree is replaced, not merged, while parameters without an entry stay as they were.
    const auto block = blockFromXml ("<valuetree><PARAM id=\"RATES2\" value=\"0.42\"/></valuetree>");
    source.setStateInformation (block.getData(), (int) block.getSize());

    EXPECT_FLOAT_EQ (plain (source, "RATES2"), 0.42f);
    EXPECT_FALSE (source.valueTreeState.state.getChildWithName ("lastSize").isValid());
    EXPECT_FALSE (source.valueTreeState.state.getChildWithName ("preset_state").isValid());
    // The parameters not in the block keep their values.
    EXPECT_FLOAT_EQ (plain (source, "ATTACKS5"), 0.4f);
}

TEST_F (HostState, OutOfRangeAndNonNumericValuesStayInRange)
{
    // Covers NaN and infinity by name, numbers too large for a double, finite numbers outside the
    // ranges, and text that is no number.
    const char* values[] { "nan", "-nan", "inf", "-inf", "1e999", "-1e999", "12345", "-7", "abc", "" };

    for (const auto* v : values)
    {
        SCOPED_TRACE (v);
        juce::String xml ("<valuetree>");
        // The same bad value goes to parameters of several kinds, since each has a range of its
        // own.
        for (auto* id : { "RATES0", "ATTACKS1", "LENGTHS2", "SEQUENCE", "PAN_ROWS35", "AMP_ROWS40", "SYNCS6" })
            xml << "<PARAM id=\"" << id << "\" value=\"" << v << "\"/>";
        xml << "</valuetree>";

        const auto block = blockFromXml (xml);
        target.setStateInformation (block.getData(), (int) block.getSize());

        // Goes through all parameters, not just the seven written, so a side effect on another one
        // is caught. The target is reused, so each bad value meets the state the previous one
        // left.
        for (auto* parameter : target.getParameters())
        {
            // The range is available on RangedAudioParameter only, so each parameter has to be of
            // that type.
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto raw = target.valueTreeState.getRawParameterValue (ranged->getParameterID())->load();
            const auto& range = ranged->getNormalisableRange();
            // Checked ahead of the range, so a NaN is reported as one and not as a failed
            // comparison.
            ASSERT_TRUE (std::isfinite (parameter->getValue())) << ranged->getParameterID();
            ASSERT_TRUE (std::isfinite (raw)) << ranged->getParameterID();
            ASSERT_GE (raw, range.start) << ranged->getParameterID();
            ASSERT_LE (raw, range.end) << ranged->getParameterID();
        }
    }
}

TEST_F (HostState, DocumentTypeDeclarationsAreRefused)
{
    // An entity that refers to itself would recurse until the stack overflows;
    // an external one names a file to read.
    const juce::String documents[] {
        "<?xml version=\"1.0\"?><!DOCTYPE valuetree [<!ENTITY a \"&a;&a;\">]>"
        "<valuetree><PARAM id=\"RATES2\" value=\"&a;\"/></valuetree>",
        "<!DOCTYPE valuetree SYSTEM \"/dev/zero\"><valuetree><PARAM id=\"RATES2\" value=\"0.5\"/></valuetree>",
        "<!DOCTYPE valuetree [<!ENTITY v \"0.5\">]><valuetree><PARAM id=\"RATES2\" value=\"&v;\"/></valuetree>",
    };

    // The third document is harmless and would give 0.5 if its entity were expanded, so it shows
    // that the declaration itself is enough for a refusal.
    const auto before = stateOf (target);
    for (const auto& text : documents)
    {
        // Built from raw text because blockFromXml would parse the document first. Magic and
        // length are correct, so the header gives no reason to refuse it.
        const auto block = rawBlock (0x21324356, (juce::int32) text.getNumBytesAsUTF8(), text);
        target.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (stateOf (target), before) << text;
    }
}

/*
 * Tests how StateDocument reads files and detects document type declarations. The file tests write
 * small documents into a temporary folder and expect either a parsed element or null. The last
 * test passes raw bytes straight to the detection function, in UTF-8 and UTF-16.
 */
#include "core/StateDocument.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
    // createTempFile only picks an unused name, so the constructor has to create the folder. The
    // destructor removes it even when a failed ASSERT leaves the test early.
    struct TempFolder
    {
        TempFolder()   { folder.createDirectory(); }
        ~TempFolder()  { folder.deleteRecursively(); }
        juce::File folder { juce::File::createTempFile ("state-document") };
    };
}

TEST (StateDocument, ParsesPlainAndUtf16Files)
{
    TempFolder temp;
    const auto plain = temp.folder.getChildFile ("a.qob");
    ASSERT_TRUE (plain.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<valuetree>\r\n  <PARAM id=\"X\" value=\"1\"/>\r\n</valuetree>\r\n"));
    auto xml = StateDocument::parseFile (plain);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "valuetree");
    EXPECT_EQ (xml->getChildByName ("PARAM")->getStringAttribute ("id"), "X");

    const auto wide = temp.folder.getChildFile ("w.qob");
    // The two true flags request UTF-16 with a byte order mark. The bytes c3 a9 are one accented
    // letter in UTF-8, so a wrong decoding would show in the attribute.
    ASSERT_TRUE (wide.replaceWithText (juce::String (juce::CharPointer_UTF8 ("<valuetree a=\"\xc3\xa9\"/>")), true, true, nullptr));
    xml = StateDocument::parseFile (wide);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("a"), juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")));
}

TEST (StateDocument, RefusesWhatIsNoStateDocument)
{
    TempFolder temp;
    const auto doctype = temp.folder.getChildFile ("d.qob");
    // The entity refers to itself, so expanding it would never end. The document must be refused
    // for its declaration.
    ASSERT_TRUE (doctype.replaceWithText ("<!DOCTYPE valuetree [<!ENTITY a \"&a;\">]><valuetree v=\"&a;\"/>"));
    EXPECT_EQ (StateDocument::parseFile (doctype), nullptr);

    const auto wideDoctype = temp.folder.getChildFile ("wd.qob");
    ASSERT_TRUE (wideDoctype.replaceWithText ("<!DOCTYPE valuetree SYSTEM \"/dev/zero\"><valuetree/>", true, true, nullptr));
    EXPECT_EQ (StateDocument::parseFile (wideDoctype), nullptr);

    EXPECT_EQ (StateDocument::parseFile (temp.folder.getChildFile ("missing.qob")), nullptr);

    // The file exists but holds no bytes, unlike the missing one above.
    const auto empty = temp.folder.getChildFile ("e.qob");
    ASSERT_TRUE (empty.create().wasOk());
    EXPECT_EQ (StateDocument::parseFile (empty), nullptr);

    // A link to an endless device is read only up to the size limit.
    const auto device = temp.folder.getChildFile ("zero.qob");
    ASSERT_EQ (symlink ("/dev/zero", device.getFullPathName().toRawUTF8()), 0);
    EXPECT_EQ (StateDocument::parseFile (device), nullptr);
}

TEST (StateDocument, FindsTheDeclarationInEveryEncoding)
{
    const char utf8[] = "<?xml version=\"1.0\"?><!DOCTYPE x><x/>";
    // The subtraction leaves out the terminating zero of the literal.
    EXPECT_TRUE (StateDocument::declaresDocumentType (utf8, sizeof (utf8) - 1));

    const char none[] = "<valuetree/>";
    EXPECT_FALSE (StateDocument::declaresDocumentType (none, sizeof (none) - 1));
    // A null pointer with size 0 is valid input and means no declaration.
    EXPECT_FALSE (StateDocument::declaresDocumentType (nullptr, 0));

    juce::MemoryOutputStream wide;
    // The bytes ff fe mark little-endian UTF-16, which matches writeShort putting the low byte
    // first.
    wide.writeByte ((char) 0xff);
    wide.writeByte ((char) 0xfe);
    for (auto c : juce::String ("<!DOCTYPE x><x/>"))
        wide.writeShort ((short) c);
    EXPECT_TRUE (StateDocument::declaresDocumentType (wide.getData(), wide.getDataSize()));
}

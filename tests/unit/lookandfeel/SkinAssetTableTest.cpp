/*
 * Checks that constructing a SkinAssetTable creates the product folder below the user's documents
 * folder, and that its asset pairs start empty and are handed out as copies. The fixture moves
 * HOME to a temporary folder before the test body runs, so the expected paths lie there. HOME and
 * the working directory belong to the whole process, so these tests must not run side by side in
 * one process.
 */
#include "lookandfeel/SkinAssetTable.h"
#include "support/ScopedTemporaryHome.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
    // Points HOME at a fresh folder for one test and restores it afterwards.
    class SkinAssetTableTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // A failed ASSERT here skips the test body, so no table is constructed against the
            // real home folder.
            ASSERT_TRUE (temporaryHome.isValid());
            tempHome = temporaryHome.getFolder();
        }

        static void setHome (const juce::String& path)   { MolvTests::ScopedTemporaryHome::set (path); }

        juce::File productFolder() const   { return tempHome.getChildFile ("Documents/Quorbel/Molv"); }

        MolvTests::ScopedTemporaryHome temporaryHome;
        juce::File tempHome;
    };
}

TEST_F (SkinAssetTableTest, CreatesTheProductFolderWithItsParents)
{
    ASSERT_FALSE (tempHome.getChildFile ("Documents").exists());

    SkinAssetTable table;

    EXPECT_TRUE (productFolder().isDirectory());
    EXPECT_EQ (SkinAssetTable::getProductFolderPath(), productFolder().getFullPathName());
}

TEST_F (SkinAssetTableTest, LeavesAnExistingFolderUntouched)
{
    ASSERT_TRUE (productFolder().createDirectory());
    const auto keep = productFolder().getChildFile ("mine.txt");
    ASSERT_TRUE (keep.replaceWithText ("kept"));

    {
        // Constructed and destroyed before the second one, so neither constructor nor destructor
        // may empty the folder.
        SkinAssetTable first;
    }
    SkinAssetTable second;

    EXPECT_EQ (keep.loadFileAsString(), juce::String ("kept"));
    EXPECT_EQ (productFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (SkinAssetTableTest, UsesTheUsersDocumentsFolderWhenTheyNamedOne)
{
    const auto documents = tempHome.getChildFile ("Dokumente");
    ASSERT_TRUE (documents.createDirectory());
    // create() also makes the .config folder that holds the file.
    ASSERT_TRUE (tempHome.getChildFile (".config/user-dirs.dirs").create());
    ASSERT_TRUE (tempHome.getChildFile (".config/user-dirs.dirs").replaceWithText ("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));

    SkinAssetTable table;

    EXPECT_TRUE (documents.getChildFile ("Quorbel/Molv").isDirectory());
    EXPECT_FALSE (tempHome.getChildFile ("Documents").exists());
}

TEST_F (SkinAssetTableTest, CreatesNothingWithoutADocumentsFolder)
{
    // No home folder: the product folder would land below the working directory
    // or the file-system root, so nothing is created at all.
    const auto rootHadIt = juce::File ("/Quorbel").exists() || juce::File ("/Documents").exists();
    const auto previousDirectory = juce::File::getCurrentWorkingDirectory();
    // A relative product path would now land in the temporary folder, where the count below finds
    // it.
    ASSERT_TRUE (tempHome.setAsCurrentWorkingDirectory());

    for (const auto* home : { "", "/" })
    {
        SCOPED_TRACE (home);
        setHome (home);
        EXPECT_TRUE (SkinAssetTable::getProductFolderPath().isEmpty());

        SkinAssetTable table;

        EXPECT_EQ (tempHome.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

        // Folders that were already in the root say nothing about this test.
        if (! rootHadIt)
        {
            EXPECT_FALSE (juce::File ("/Quorbel").exists());
            EXPECT_FALSE (juce::File ("/Documents").exists());
        }
    }

    // The checks in the loop are EXPECTs, so a failure there still lets the test reach this line
    // and put the directory back.
    previousDirectory.setAsCurrentWorkingDirectory();
}

TEST_F (SkinAssetTableTest, CopiesOfThePairsAreIndependentAndIgnoreCase)
{
    SkinAssetTable table;

    // Both variables hold their own copy, so set() on the first must reach neither the second nor
    // the table.
    auto first = table.getAssetPaths();
    auto second = table.getAssetPaths();
    EXPECT_EQ (first.size(), 0);
    EXPECT_TRUE (first.getIgnoresCase());

    first.set ("Knob", "/somewhere/knob.png");
    EXPECT_EQ (first["KNOB"], juce::String ("/somewhere/knob.png"));
    EXPECT_EQ (second.size(), 0);
    EXPECT_EQ (table.getAssetPaths().size(), 0);
}

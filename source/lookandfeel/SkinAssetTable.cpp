#include "SkinAssetTable.h"
#include "presets/UserFolders.h"

SkinAssetTable::SkinAssetTable()
{
    const auto productFolder = getProductFolderPath();

    // Without a documents folder nothing is created: the product folder would
    // otherwise land below the working directory or the file-system root.
    // A folder that cannot be created leaves the editor to open normally.
    if (productFolder.isNotEmpty())
        juce::File (productFolder).createDirectory();
}

SkinAssetTable::~SkinAssetTable() = default;

juce::StringPairArray SkinAssetTable::getAssetPaths() const
{
    return assetPaths;
}

juce::String SkinAssetTable::getProductFolderPath()
{
    const auto documents = Brevant::Service::UserFolders::getDocumentsFolder();

    if (documents.isEmpty() || ! juce::File::isAbsolutePath (documents))
        return {};

    return juce::File (documents).getChildFile ("Quorbel/").getChildFile ("Molv/").getFullPathName();
}

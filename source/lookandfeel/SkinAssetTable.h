#pragma once

#include <juce_core/juce_core.h>

// Built by the editor when it opens: makes sure the product's folder in the
// user's documents exists, and hands copies of its key-to-path pairs to the
// editor's containers. Nothing looks a pair up, so the table stays empty.
class SkinAssetTable
{
public:
    SkinAssetTable();
    ~SkinAssetTable();

    // A copy of the pairs, keys compared without regard to case.
    juce::StringPairArray getAssetPaths() const;

    // Documents, "Quorbel", "Molv"; an empty path when the documents folder
    // cannot be determined.
    static juce::String getProductFolderPath();

private:
    juce::StringPairArray assetPaths { true };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinAssetTable)
};

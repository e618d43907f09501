#include "UserFolders.h"

namespace Brevant::Service
{
    juce::String UserFolders::resolve (juce::File::SpecialLocationType type)
    {
        // Without a home folder the platform would answer with folders directly
        // below the file-system root; treat that as not determined.
        const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();

        if (home.isEmpty() || home == "/")
            return {};

        return juce::File::getSpecialLocation (type).getFullPathName();
    }

    juce::String UserFolders::getDocumentsFolder()   { return resolve (juce::File::userDocumentsDirectory); }
    juce::String UserFolders::getMusicFolder()       { return resolve (juce::File::userMusicDirectory); }

    bool UserFolders::folderExists (const juce::String& fullPath)
    {
        return fullPath.isNotEmpty() && juce::File::isAbsolutePath (fullPath) && juce::File (fullPath).exists();
    }
}

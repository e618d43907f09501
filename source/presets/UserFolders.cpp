#include "UserFolders.h"

#include <cstdlib>

namespace Brevant::Service
{
    juce::String UserFolders::resolve (juce::File::SpecialLocationType type)
    {
       #if JUCE_LINUX || JUCE_BSD
        // The user folders live under HOME. Without a usable one (unset, empty,
        // relative, or the file-system root) the platform would answer with a
        // folder below "/" or below the working directory, where nothing of
        // ours belongs; that counts as not determined.
        const auto* home = std::getenv ("HOME");

        if (home == nullptr)
            return {};

        const auto homePath = juce::String::fromUTF8 (home);

        if (! homePath.startsWithChar ('/') || homePath.containsOnly ("/"))
            return {};
       #endif

        const auto folder = juce::File::getSpecialLocation (type);
        const auto path = folder.getFullPathName();

        if (path.isEmpty() || folder == folder.getParentDirectory())
            return {};

        return path;
    }

    juce::String UserFolders::getDocumentsFolder()   { return resolve (juce::File::userDocumentsDirectory); }
    juce::String UserFolders::getMusicFolder()       { return resolve (juce::File::userMusicDirectory); }

    bool UserFolders::folderExists (const juce::String& fullPath)
    {
        return fullPath.isNotEmpty() && juce::File::isAbsolutePath (fullPath) && juce::File (fullPath).exists();
    }
}

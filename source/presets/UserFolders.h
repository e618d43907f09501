#pragma once

#include <juce_core/juce_core.h>

namespace Brevant::Service
{
    // The two per-user folders the presets and the skin live under, and a
    // folder-exists test. A folder that cannot be determined comes back as an
    // empty path; callers then create nothing.
    class UserFolders
    {
    public:
        static juce::String getDocumentsFolder();
        static juce::String getMusicFolder();
        static bool folderExists (const juce::String& fullPath);

    private:
        static juce::String resolve (juce::File::SpecialLocationType type);
    };
}

#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace MolvTests
{
    // Points HOME at a fresh folder, unique across test processes running in
    // parallel, for the life of the object; restores HOME and removes the
    // folder afterwards. The user folders the plug-in uses then lie inside it.
    class ScopedTemporaryHome
    {
    public:
        ScopedTemporaryHome()
        {
            if (const auto* previous = std::getenv ("HOME"))
                previousHome = std::string (previous);

            auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                               .getChildFile ("molv-home-XXXXXX").getFullPathName().toStdString();

            if (::mkdtemp (pattern.data()) != nullptr)
                home = juce::File (pattern);

            set (home.getFullPathName());
        }

        ~ScopedTemporaryHome()
        {
            if (previousHome)
                ::setenv ("HOME", previousHome->c_str(), 1);
            else
                ::unsetenv ("HOME");

            if (home != juce::File())
                home.deleteRecursively (false);
        }

        static void set (const juce::String& path)    { ::setenv ("HOME", path.toRawUTF8(), 1); }

        bool isValid() const                         { return home != juce::File(); }
        const juce::File& getFolder() const noexcept { return home; }

        ScopedTemporaryHome (const ScopedTemporaryHome&) = delete;
        ScopedTemporaryHome& operator= (const ScopedTemporaryHome&) = delete;

    private:
        juce::File home;
        std::optional<std::string> previousHome;
    };
}

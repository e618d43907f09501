#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <set>
#include <string>

namespace Brevant::Service
{
    // Lists, saves and loads the user's preset files. Presets live in two
    // roots, one under the user's music folder and one under the documents
    // folder; each immediate sub-folder of a root is a category. Message
    // thread only.
    class PresetManager
    {
    public:
        explicit PresetManager (juce::AudioProcessorValueTreeState& valueTreeState);
        ~PresetManager();

        juce::StringArray getUncategorisedPresets();
        juce::StringArray getPresetsInCategory (const juce::String& category);
        juce::StringArray getAllCategories();
        juce::StringArray getDocumentsCategories();
        juce::StringArray getDocumentsPresets();
        juce::StringArray getAllPresets();
        juce::String getCurrentPreset();

        void savePreset (const juce::String& fullPath);
        // True when a preset file of that name was found and became the
        // state; anything else leaves the state and both names untouched.
        bool loadPreset (const juce::String& presetName);

    private:
        juce::AudioProcessorValueTreeState& valueTreeState;

    public:
        // Name of the last preset saved or loaded here; void until then.
        juce::Value currentPreset;

    private:
        juce::File documentsPresetRoot;
        juce::File musicPresetRoot;
        juce::String presetExtension;

        static juce::File makeRoot (const juce::String& base, const char* productPart);
        static juce::File childFolder (const juce::File& root, const juce::String& name);
        juce::StringArray listPresetFiles (const juce::File& folder) const;
        static juce::StringArray listFolders (const juce::File& root);
        static juce::File findFileIgnoringCase (const juce::File& folder, const juce::String& fileName,
                                                std::set<std::string>& visitedFolders);
        juce::ValueTree getStateChild();

        JUCE_DECLARE_NON_COPYABLE (PresetManager)
    };
}

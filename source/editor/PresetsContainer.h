#pragma once

#include "HelpSentences.h"
#include "lookandfeel/Combobox_white_lnf.h"
#include "lookandfeel/LNF_WhitePresetButton.h"
#include "presets/PresetManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace Brevant
{
    // The preset bar in the header: a save button that opens a save dialog, the
    // list of all presets grouped by category, and two arrows that step to the
    // previous or the following preset. Message thread only.
    class PresetsContainer : public juce::Component
    {
    public:
        PresetsContainer (Service::PresetManager& presetManager, juce::AudioProcessorValueTreeState& valueTreeState,
                          juce::String* helpText, juce::StringPairArray skinAssets);
        ~PresetsContainer() override;

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void resized() override;

        // Rebuilds the menu from the preset folders and selects the current
        // preset. With openedByUser set, a selection that changes loads it.
        void refreshPresetList (bool openedByUser);

        // What the save dialog's result does: an empty file (a cancelled
        // dialog) does nothing; any other saves there, with the preset
        // extension added when the name lacks it, and rebuilds the list.
        void saveChooserFinished (const juce::File& chosen);

        // Where the save dialog opens: a file name proposed inside the music
        // preset root, or nothing when the music folder cannot be determined.
        static juce::File getInitialSaveFile();

        bool isListOpenedByUser() const noexcept    { return listOpenedByUser; }

        static constexpr const char* presetFileExtension = ".qob";
        static constexpr const char* proposedPresetName = "Untitled";

    private:
        juce::AudioProcessorValueTreeState& valueTreeState;
        Service::PresetManager* presetManager;

        juce::TextButton saveButton;
        juce::TextButton previousButton;
        juce::TextButton forwardButton;

        Combobox_white_lnf presetListLookAndFeel;
        LNF_WhitePresetButton previousButtonLookAndFeel;
        LNF_WhitePresetButton forwardButtonLookAndFeel;
        LNF_WhitePresetButton saveButtonLookAndFeel;

        juce::ComboBox presetList;
        juce::FileChooser saveChooser;
        bool listOpenedByUser = false;
        juce::String* helpText;

        HelpSentences helpSentences;

        void updateHelpText (const juce::MouseEvent& event);

        void savePresetClicked();
        void presetBackClicked();
        void presetForwardClicked();
        void presetListChanged();

        // Steps from the manager's current preset through the current listing,
        // wrapping at both ends, and loads the first preset on the way that
        // does load, trying each entry at most once. Its index in the listing,
        // or -1 when none loads (or there are none).
        int stepToLoadablePreset (const juce::StringArray& allPresets, int step);

        // Selects the first item naming the current preset, or nothing when
        // none does or the current preset is the one given.
        void selectCurrentPresetOtherThan (const juce::String& name);

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetsContainer)
    };
}

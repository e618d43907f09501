#include "PresetsContainer.h"
#include "presets/UserFolders.h"

namespace Brevant
{
    namespace
    {
        const juce::Identifier presetStateType ("preset_state");
        const juce::Identifier currentPresetProperty ("CurrentPreset");

        juce::PopupMenu makePresetMenu (const juce::StringArray& names, int& nextItemId, juce::StringArray& listed)
        {
            juce::PopupMenu menu;

            for (const auto& name : names)
            {
                menu.addItem (nextItemId++, name, true, false);
                listed.add (name);
            }

            return menu;
        }

        template <typename Type, typename Predicate>
        Type* findInside (juce::Component& component, Predicate&& matches)
        {
            for (auto* child : component.getChildren())
            {
                if (auto* found = dynamic_cast<Type*> (child); found != nullptr && matches (*found))
                    return found;

                if (auto* found = findInside<Type> (*child, matches))
                    return found;
            }

            return nullptr;
        }

        // The framework's own save dialog (where no desktop dialog program is
        // installed) takes the keyboard itself when its window becomes active,
        // and typing a name there does nothing. The name is what the user came
        // to type, so the dialog hands the keyboard on to its first child in
        // focus order, made the name field (the browser's one text field),
        // which selects the proposed name so that typing replaces it. Escape
        // in the field still cancels, as it does elsewhere in the dialog. Any
        // other modal component is left alone.
        void focusNameFieldOfFrameworkDialog()
        {
            auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
            auto* browser = dialog != nullptr ? findInside<juce::FileBrowserComponent> (*dialog, [] (auto&) { return true; })
                                              : nullptr;

            if (browser == nullptr)
                return;

            juce::TextEditor* field = nullptr;

            for (auto* child : browser->getChildren())
            {
                field = dynamic_cast<juce::TextEditor*> (child);

                if (field != nullptr && ! field->isReadOnly())
                    break;

                field = nullptr;
            }

            if (field == nullptr)
                return;

            const auto cancels = [] (juce::Button& button)
            {
                return button.isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
            };

            if (auto* cancel = findInside<juce::Button> (*dialog, cancels))
                field->onEscapeKey = [button = juce::Component::SafePointer<juce::Button> (cancel)]
                {
                    if (button != nullptr)
                        button->triggerClick();
                };

            field->setExplicitFocusOrder (1);
            dialog->setWantsKeyboardFocus (false);
            field->grabKeyboardFocus();
        }
    }

    PresetsContainer::PresetsContainer (Service::PresetManager& manager, juce::AudioProcessorValueTreeState& state,
                                        juce::String* text, juce::StringPairArray)
        : valueTreeState (state),
          presetManager (&manager),
          saveChooser ("Please enter the name of the preset to save", getInitialSaveFile(), "*.qob", true, false),
          helpText (text),
          helpSentences (text, {
              { "PRST.ID.SVE", "Save the preset." },
              { "PRST.ID.PRV", "Scroll to the previous preset." },
              { "PRST.ID.NXT", "Scroll to the next preset." },
              { "PRST.ID.LST", "View menu of presets." } })
    {
        addAndMakeVisible (saveButton);
        saveButton.setComponentID ("PRST.ID.SVE");
        saveButton.onClick = [this] { savePresetClicked(); };
        saveButton.addMouseListener (this, true);
        saveButton.setLookAndFeel (&saveButtonLookAndFeel);
        saveButtonLookAndFeel.isSaveButton = 1;

        addAndMakeVisible (previousButton);
        HelpSentences::describe (*this, previousButton, "PRST.ID.PRV");
        previousButton.onClick = [this] { presetBackClicked(); };
        previousButton.setLookAndFeel (&previousButtonLookAndFeel);
        previousButtonLookAndFeel.arrowDirection = 1;

        addAndMakeVisible (forwardButton);
        HelpSentences::describe (*this, forwardButton, "PRST.ID.NXT");
        forwardButton.onClick = [this] { presetForwardClicked(); };
        forwardButton.setLookAndFeel (&forwardButtonLookAndFeel);
        forwardButtonLookAndFeel.arrowDirection = 0;

        addAndMakeVisible (presetList);
        HelpSentences::describe (*this, presetList, "PRST.ID.LST");
        presetList.setTextWhenNothingSelected ("[empty]");

        // Before the list's handler exists. Without a name in the state, a
        // listed name the manager still holds is loaded from its file once the
        // selection arrives.
        const auto presetState = valueTreeState.state.getOrCreateChildWithName (presetStateType, nullptr);
        refreshPresetList (! presetState.hasProperty (currentPresetProperty));

        presetList.onChange = [this] { presetListChanged(); };
        presetList.setLookAndFeel (&presetListLookAndFeel);

        presetListLookAndFeel.boxTextColour = juce::Colour (0x99000000);
        presetListLookAndFeel.popupBackgroundColour = juce::Colour (0xffdee4e4);
        presetListLookAndFeel.highlightedItemBackgroundColour = juce::Colour (0xffd4dada);
        presetListLookAndFeel.tickedItemBackgroundColour = juce::Colour (0xff303030);
        presetListLookAndFeel.tickedItemTextColour = juce::Colour (0xffdee4e4);
    }

    PresetsContainer::~PresetsContainer()
    {
        for (auto* child : { static_cast<juce::Component*> (&saveButton), static_cast<juce::Component*> (&previousButton),
                             static_cast<juce::Component*> (&forwardButton), static_cast<juce::Component*> (&presetList) })
            child->removeMouseListener (this);

        // The look-and-feel objects are destroyed before the list.
        presetList.setLookAndFeel (nullptr);
        saveButton.setLookAndFeel (nullptr);
        previousButton.setLookAndFeel (nullptr);
        forwardButton.setLookAndFeel (nullptr);
    }

    juce::File PresetsContainer::getInitialSaveFile()
    {
        const auto musicFolder = Service::UserFolders::getMusicFolder();

        if (musicFolder.isEmpty())
            return {};

        const auto root = juce::File (musicFolder).getChildFile (juce::String ("Quorbel") + "/")
                                                  .getChildFile (juce::String ("Molv") + "/")
                                                  .getChildFile ("PluginPresets/");

        // A file rather than the folder itself: the Linux dialogs would offer the
        // folder's own name, "PluginPresets", as the name to save under.
        return root.getChildFile (juce::String (proposedPresetName) + presetFileExtension);
    }

    //==============================================================================
    void PresetsContainer::refreshPresetList (bool openedByUser)
    {
        listOpenedByUser = openedByUser;

        // With an item selected this runs the list's handler at once; a flag set
        // above is then spent on an empty name, which loads nothing.
        presetList.clear (juce::sendNotificationSync);

        // The names in menu order, which is the manager's order of all presets.
        juce::StringArray listed;
        int nextItemId = 1;

        for (const auto& category : presetManager->getAllCategories())
            presetList.getRootMenu()->addSubMenu (category,
                                                  makePresetMenu (presetManager->getPresetsInCategory (category), nextItemId, listed),
                                                  true);

        presetList.getRootMenu()->addSubMenu ("Misc.",
                                              makePresetMenu (presetManager->getUncategorisedPresets(), nextItemId, listed),
                                              true);

        const auto index = listed.indexOf (presetManager->getCurrentPreset(), false);
        presetList.setSelectedId (presetList.getItemId (index), juce::sendNotificationAsync);

        repaint();
    }

    void PresetsContainer::presetListChanged()
    {
        if (! listOpenedByUser)
            return;

        const auto name = presetList.getItemText (presetList.getSelectedItemIndex());

        // A pick that does not load must not look loaded: the list goes back
        // to what is current.
        if (! presetManager->loadPreset (name) && name.isNotEmpty())
            selectCurrentPresetOtherThan (name);

        repaint();
        listOpenedByUser = false;
    }

    void PresetsContainer::selectCurrentPresetOtherThan (const juce::String& name)
    {
        const auto current = presetManager->getCurrentPreset();
        auto id = 0;

        if (current != name)
            for (int i = 0; i < presetList.getNumItems() && id == 0; ++i)
                if (presetList.getItemText (i) == current)
                    id = presetList.getItemId (i);

        presetList.setSelectedId (id, juce::dontSendNotification);
    }

    int PresetsContainer::stepToLoadablePreset (const juce::StringArray& allPresets, int step)
    {
        const auto size = allPresets.size();

        // An unlisted name steps from just outside the list: forward reaches
        // the first entry, back the last.
        auto index = allPresets.indexOf (presetManager->currentPreset.getValue().toString(), false);

        // A preset that does not load is stepped over, or the arrows would
        // stop at it for good; once round the list ends the search, with the
        // current preset itself tried last.
        for (int tried = 0; tried < size; ++tried)
        {
            index += step;

            if (index >= size)
                index = 0;
            else if (index < 0)
                index = size - 1;

            if (presetManager->loadPreset (allPresets[index]))
                return index;
        }

        return -1;
    }

    void PresetsContainer::presetForwardClicked()
    {
        const auto allPresets = presetManager->getAllPresets();
        const auto index = stepToLoadablePreset (allPresets, 1);

        // When nothing loads, the list keeps showing what it showed.
        if (index >= 0)
            presetList.setSelectedId (presetList.getItemId (index), juce::dontSendNotification);
    }

    void PresetsContainer::presetBackClicked()
    {
        const auto allPresets = presetManager->getAllPresets();
        const auto index = stepToLoadablePreset (allPresets, -1);

        // A list that was opened and closed without a choice loads the
        // newly selected preset once more here.
        if (index >= 0)
            presetList.setSelectedId (presetList.getItemId (index), juce::sendNotificationSync);
    }

    //==============================================================================
    void PresetsContainer::savePresetClicked()
    {
        // The Linux dialogs make the dialog's folder the process's working
        // directory; the host's own is put back at once. The dialog program
        // has already started by then and reports an absolute path.
        const auto workingDirectory = juce::File::getCurrentWorkingDirectory();

        // Files may be chosen too, so that the framework's own dialog (used
        // where no desktop dialog program is installed) lists the existing
        // presets to save over.
        saveChooser.launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                                 [this] (const juce::FileChooser& chooser) { saveChooserFinished (chooser.getResult()); });

        focusNameFieldOfFrameworkDialog();

        if (workingDirectory != juce::File::getCurrentWorkingDirectory())
            workingDirectory.setAsCurrentWorkingDirectory();
    }

    void PresetsContainer::saveChooserFinished (const juce::File& chosen)
    {
        auto path = chosen.getFullPathName();

        if (path.isEmpty())
            return;

        // A folder is no preset file: nothing is saved, and no file is made
        // beside it under its name.
        if (! chosen.isDirectory())
        {
            // No Linux dialog adds the extension to a bare name, and a file
            // without it would never be listed.
            if (! path.endsWithIgnoreCase (presetFileExtension))
                path += presetFileExtension;

            presetManager->savePreset (path);
        }

        refreshPresetList (true);
    }

    //==============================================================================
    void PresetsContainer::updateHelpText (const juce::MouseEvent& event)
    {
        helpSentences.write (event);
    }

    void PresetsContainer::mouseEnter (const juce::MouseEvent& event)   { updateHelpText (event); }
    void PresetsContainer::mouseUp (const juce::MouseEvent& event)      { updateHelpText (event); }
    void PresetsContainer::mouseExit (const juce::MouseEvent&)          { helpSentences.clear(); }

    void PresetsContainer::mouseDown (const juce::MouseEvent& event)
    {
        updateHelpText (event);

        if (event.eventComponent == &presetList)
            listOpenedByUser = true;
    }

    void PresetsContainer::resized()
    {
        const auto w = getWidth();
        const auto h = getHeight();

        // Each product truncated toward zero.
        const auto part = [] (int length, double factor) { return static_cast<int> (length * factor); };

        saveButton.setBounds (part (w, 0.07675), part (h, 0.16), part (h, 0.7625), part (h, 0.7625));
        presetList.setBounds (part (w, 0.175), part (h, 0.2), part (w, 0.725), part (h, 0.75));
        previousButton.setBounds (part (w, 0.92), part (h, 0.15), part (w, 0.078), part (h, 0.4));
        forwardButton.setBounds (part (w, 0.92), part (h, 0.55), part (w, 0.078), part (h, 0.4));
    }
}

/*
 * Keeps plug-in states as XML files and finds them again by name. Saving serialises a copy of the
 * state tree into a file; loading searches the music root, then the documents root, checks the
 * document's type and replaces the live state. The current preset's name is held twice, in a Value
 * and as a property inside the state tree, so that it travels with the saved state. A root that
 * could not be determined is an empty File, which the listing, saving and loading code tests for
 * before use.
 */
#include "PresetManager.h"

#include "UserFolders.h"
#include "core/StateDocument.h"
#include "core/StateRestorer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Brevant::Service
{
    namespace
    {
        // Both spellings end up in saved states, so changing one would orphan the name stored in
        // existing files.
        const juce::Identifier stateChildType ("preset_state");
        const juce::Identifier currentPresetProperty ("CurrentPreset");

        // Identifies a folder by where it really lies, so that a folder reached
        // again through a symbolic link is recognised.
        std::string realLocationOf (const juce::File& folder)
        {
            // The error_code overload reports a missing or unreadable folder without throwing; the
            // empty string then tells the search not to enter it.
            std::error_code error;
            const auto path = std::filesystem::canonical (std::filesystem::u8path (folder.getFullPathName().toStdString()), error);
            return error ? std::string() : path.u8string();
        }
    }

    PresetManager::PresetManager (juce::AudioProcessorValueTreeState& state)
        : valueTreeState (state),
          documentsPresetRoot (makeRoot (UserFolders::getDocumentsFolder(), "Molv/")),
          musicPresetRoot (makeRoot (UserFolders::getMusicFolder(), "Molv")),
          presetExtension ("qob")
    {
        // A root without a base stays empty: nothing is created below the
        // file-system root or the working directory.
        for (const auto* root : { &musicPresetRoot, &documentsPresetRoot })
            if (*root != juce::File() && ! UserFolders::folderExists (root->getFullPathName()))
                root->createDirectory();

        // Adds the child up front, so the state carries it before the first save or load.
        getStateChild();
    }

    PresetManager::~PresetManager() = default;

    juce::File PresetManager::makeRoot (const juce::String& base, const char* productPart)
    {
        if (base.isEmpty())
            return {};

        return juce::File (base).getChildFile (juce::String ("Quorbel") + "/")
                                .getChildFile (productPart)
                                .getChildFile ("PluginPresets/");
    }

    // An empty root gives an empty result, so a category name alone never becomes a path.
    juce::File PresetManager::childFolder (const juce::File& root, const juce::String& name)
    {
        if (root == juce::File())
            return {};

        return root.getChildFile (name + "/");
    }

    juce::StringArray PresetManager::listPresetFiles (const juce::File& folder) const
    {
        juce::StringArray names;

        if (folder == juce::File())
            return names;

        // Looks at this folder only, not below it, and returns names in scan order; callers that
        // need an order sort them.
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*." + presetExtension))
            names.add (file.getFileNameWithoutExtension());

        return names;
    }

    juce::StringArray PresetManager::listFolders (const juce::File& root)
    {
        juce::StringArray names;

        if (root == juce::File())
            return names;

        for (const auto& folder : root.findChildFiles (juce::File::findDirectories, false, "*"))
            names.add (folder.getFileNameWithoutExtension());

        return names;
    }

    juce::StringArray PresetManager::getUncategorisedPresets()
    {
        return listPresetFiles (musicPresetRoot);
    }

    // An empty category means the files lying directly in the music root. A named one is looked up
    // there first and in the documents root only if the music root has no such folder, so the two
    // are never merged.
    juce::StringArray PresetManager::getPresetsInCategory (const juce::String& category)
    {
        auto folder = musicPresetRoot;

        if (category.isNotEmpty())
        {
            folder = childFolder (musicPresetRoot, category);

            if (folder == juce::File() || ! UserFolders::folderExists (folder.getFullPathName()))
                folder = childFolder (documentsPresetRoot, category);
        }

        auto names = listPresetFiles (folder);
        // Natural order compares digits as numbers: "Lead 2" comes before "Lead 10".
        names.sortNatural();
        return names;
    }

    juce::StringArray PresetManager::getAllCategories()
    {
        auto names = listFolders (musicPresetRoot);
        names.addArray (listFolders (documentsPresetRoot));
        names.sortNatural();
        return names;
    }

    juce::StringArray PresetManager::getDocumentsCategories()
    {
        auto names = listFolders (documentsPresetRoot);
        names.sortNatural();
        return names;
    }

    juce::StringArray PresetManager::getDocumentsPresets()
    {
        juce::StringArray names;

        // Goes through categories only, so files lying directly in the documents root are not
        // gathered. savePreset treats the result as its list of reserved names.
        for (const auto& category : getDocumentsCategories())
            names.addArray (getPresetsInCategory (category));

        return names;
    }

    juce::StringArray PresetManager::getAllPresets()
    {
        juce::StringArray names;

        for (const auto& category : getAllCategories())
            names.addArray (getPresetsInCategory (category));

        // Uncategorised presets follow the categories, in scan order.
        names.addArray (getUncategorisedPresets());
        return names;
    }

    // Looked up on each call, not cached, because loadPreset replaces the state and a kept child
    // could belong to the old tree. The null undo manager keeps the creation out of the undo
    // history.
    juce::ValueTree PresetManager::getStateChild()
    {
        return valueTreeState.state.getOrCreateChildWithName (stateChildType, nullptr);
    }

    juce::String PresetManager::getCurrentPreset()
    {
        auto name = currentPreset.getValue().toString();
        const auto child = getStateChild();

        // The property in the state wins; the Value answers only when the state carries no name.
        if (child.hasProperty (currentPresetProperty))
            name = child[currentPresetProperty].toString();

        return name;
    }

    void PresetManager::savePreset (const juce::String& fullPath)
    {
        if (fullPath.isEmpty())
            return;

        // The path may still be relative here, which the ordinary File constructor asserts against
        // in debug builds. "Bank/Lead.qob" gives "Lead".
        const auto requestedName = juce::File::createFileWithoutCheckingPath (fullPath).getFileNameWithoutExtension();

        // The comparison ignores case: with "Lead" reserved, saving "lead" returns without writing
        // and leaves the current name alone.
        for (const auto& reserved : getDocumentsPresets())
            if (reserved.equalsIgnoreCase (requestedName))
                return;

        // Copied before the new name is recorded below, so the file can carry the previous
        // preset's name; loadPreset overwrites that property with the file's own name.
        const auto xml = valueTreeState.copyState().createXml();

        // A relative path belongs inside the music root; without that root it
        // has no place, and the write is skipped like any failed write.
        juce::File target;

        if (juce::File::isAbsolutePath (fullPath))
            target = juce::File (fullPath);
        else if (musicPresetRoot != juce::File())
            target = musicPresetRoot.getChildFile (fullPath);

        if (xml != nullptr && target != juce::File())
            xml->writeTo (target);

        const auto name = target != juce::File() ? target.getFileNameWithoutExtension() : requestedName;
        currentPreset = name;
        getStateChild().setProperty (currentPresetProperty, name, nullptr);
    }

    // Searches depth first and returns the first match in scan order, or an empty File. The
    // iterator is not recursive because the descent has to pass the visited check at each folder.
    juce::File PresetManager::findFileIgnoringCase (const juce::File& folder, const juce::String& fileName,
                                                    std::set<std::string>& visitedFolders)
    {
        // Each real folder is entered once, so links that lead back into the
        // tree cannot make the search run forever.
        const auto location = realLocationOf (folder);

        if (location.empty() || ! visitedFolders.insert (location).second)
            return {};

        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            const auto& file = entry.getFile();

            // Folders are tested first, so one whose name matches the wanted file is entered and
            // not returned.
            if (entry.isDirectory())
            {
                const auto found = findFileIgnoringCase (file, fileName, visitedFolders);

                if (found != juce::File())
                    return found;
            }
            else if (file.getFileName().equalsIgnoreCase (fileName))
            {
                return file;
            }
        }

        return {};
    }

    bool PresetManager::loadPreset (const juce::String& presetName)
    {
        // Held until the method returns; a call from another thread waits here for the message
        // thread.
        const juce::MessageManagerLock messageManagerLock;

        if (presetName.isEmpty())
            return false;

        const auto fileName = presetName + "." + presetExtension;
        // Shared by both roots, so a folder reachable from each is searched once.
        std::set<std::string> visitedFolders;
        juce::File found;

        // The music root goes first, so its preset hides one of the same name under documents.
        for (const auto* root : { &musicPresetRoot, &documentsPresetRoot })
        {
            if (*root != juce::File())
                found = findFileIgnoringCase (*root, fileName, visitedFolders);

            if (found != juce::File())
                break;
        }

        if (found == juce::File() || ! found.existsAsFile())
            return false;

        const auto element = StateDocument::parseFile (found);

        // Another kind of document would become a state whose type the host
        // restore refuses, losing the session's settings with the next save;
        // it is refused here by the same test.
        if (element == nullptr || ! element->hasTagName (valueTreeState.state.getType().toString()))
            return false;

        // Replaced as the framework does (under the state's lock, undo history
        // cleared), with every parameter the file has no usable value for
        // keeping the value it has.
        StateRestorer::replaceState (valueTreeState, juce::ValueTree::fromXml (*element));

        // Must follow the replacement, since the new tree brings its own stored name. The file's
        // spelling is used: asking for "lead" and finding "Lead.qob" records "Lead".
        const auto name = found.getFileNameWithoutExtension();
        currentPreset = name;
        getStateChild().setProperty (currentPresetProperty, name, nullptr);
        return true;
    }
}

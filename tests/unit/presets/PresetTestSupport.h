#pragma once

#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

// Points HOME at a fresh temporary folder for each test, so that the preset
// roots and the user folders lie inside it, and restores HOME afterwards.
class TemporaryHome : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto* previous = std::getenv ("HOME"))
            previousHome = std::string (previous);

        // Unique across the test processes that run in parallel.
        auto pattern = juce::File::getSpecialLocation (juce::File::tempDirectory)
                           .getChildFile ("molv-presets-home-XXXXXX").getFullPathName().toStdString();
        ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
        home = juce::File (pattern);
        setHome (home.getFullPathName().toStdString());
    }

    void TearDown() override
    {
        if (previousHome)
            ::setenv ("HOME", previousHome->c_str(), 1);
        else
            ::unsetenv ("HOME");

        home.deleteRecursively (false);
    }

    static void setHome (const std::string& path)    { ::setenv ("HOME", path.c_str(), 1); }

    juce::File musicRoot() const       { return home.getChildFile ("Music/Quorbel/Molv/PluginPresets"); }
    juce::File documentsRoot() const   { return home.getChildFile ("Documents/Quorbel/Molv/PluginPresets"); }

    static juce::File writeFile (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text, false, false, nullptr);
        return file;
    }

    static juce::File writeBytes (const juce::File& file, const void* data, size_t size)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithData (data, size);
        return file;
    }

    static juce::File writePresetFile (const juce::File& file)    { return writeFile (file, rootOnlyPreset()); }

    // An empty, valid preset body (the root element only).
    static juce::String rootOnlyPreset()    { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<valuetree/>\r\n"; }

    juce::File home;
    std::optional<std::string> previousHome;
};

// What a load or a refused save must leave exactly as it was.
struct StateSnapshot
{
    explicit StateSnapshot (TemplateProcessor& processor)
        : xml (processor.valueTreeState.copyState().createXml()->toString()),
          statePreset (processor.presetManager.getCurrentPreset()),
          ownPreset (processor.presetManager.currentPreset.getValue()),
          canUndo (processor.undoManager.canUndo())
    {
    }

    bool operator== (const StateSnapshot& other) const
    {
        return xml == other.xml && statePreset == other.statePreset
            && ownPreset == other.ownPreset && canUndo == other.canUndo;
    }

    juce::String xml, statePreset;
    juce::var ownPreset;
    bool canUndo;
};

inline juce::RangedAudioParameter& parameterAt (TemplateProcessor& processor, int index)
{
    return *dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
}

// Moves every parameter away from its default, each to a legal value of its own.
inline void setDistinctValues (TemplateProcessor& processor, int seed)
{
    const auto& parameters = processor.getParameters();

    for (int i = 0; i < parameters.size(); ++i)
    {
        auto& parameter = parameterAt (processor, i);
        const auto target = (float) ((i * 37 + seed * 11) % 97) / 96.0f;
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (parameter.convertFrom0to1 (target)));
    }
}

// A change the undo history records, so that clearing it shows.
inline void makeUndoableChange (TemplateProcessor& processor)
{
    processor.undoManager.beginNewTransaction();
    processor.valueTreeState.state.setProperty ("undoProbe", juce::Random::getSystemRandom().nextInt(), &processor.undoManager);
    ASSERT_TRUE (processor.undoManager.canUndo());
}

#pragma once

#include "ComponentModule.h"
#include "FooterContainerComponent.h"
#include "HeaderContainer.h"
#include "HostKeyboardBridge.h"
#include "core/TemplateProcessor.h"
#include "lookandfeel/SkinAssetTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The plug-in's editor: header, component module and footer stacked over the
// background picture, at a fixed 2:1 aspect ratio, with the size remembered in
// the parameter state and ctrl + z / ctrl + y as undo and redo. A host that
// gives the editor a size of another shape gets the face at the largest 2:1
// size that fits, centred, and the rest filled with the picture's edge colour.
class TemplateProcessorEditor : public juce::AudioProcessorEditor,
                                public juce::DragAndDropContainer
{
public:
    TemplateProcessorEditor (TemplateProcessor& owner, juce::AudioProcessorValueTreeState& valueTreeState);
    ~TemplateProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    // The size stored in the state child "lastSize" (600 x 300 when absent);
    // the child is created when missing.
    static int getSavedEditorWidth (TemplateProcessor& owner);
    static int getSavedEditorHeight (TemplateProcessor& owner);
    static void storeEditorSize (TemplateProcessor& owner, int width, int height);

    // Where the face lies within an editor of the given size: the whole editor
    // when it is 2:1 (to the pixel a rounded half allows) within the limits,
    // otherwise the largest 2:1 size within the limits that fits, centred. An
    // editor narrower or lower than the minimum shows the minimum from its
    // left or top edge, cut at the other.
    static juce::Rectangle<int> getFaceBounds (int width, int height);

    // The face's place in the editor as laid out now.
    juce::Rectangle<int> getFaceBounds() const noexcept                 { return face; }

    static constexpr double aspectRatio = 2.0;
    static constexpr int minimumWidth = 200, minimumHeight = 100;
    static constexpr int maximumWidth = 1200, maximumHeight = 600;
    static constexpr int defaultWidth = 600, defaultHeight = 300;

    // The keys keyPressed uses: "ctrl + z" (undo) and "ctrl + y" (redo).
    static juce::KeyPress getUndoKey();
    static juce::KeyPress getRedoKey();

    Brevant::HeaderContainer& getHeader() noexcept                      { return header; }
    Brevant::ComponentModule& getComponentModule() noexcept             { return componentModule; }
    Brevant::FooterContainerComponent& getFooter() noexcept             { return footer; }
    const juce::String& getHelpText() const noexcept                    { return HelpText; }

private:
    // Puts parameter changes that have not reached the undo history yet into it.
    void settlePendingEdits();

    SkinAssetTable skinAssetTable;
    juce::String HelpText;
    TemplateProcessor& templateProcessor;
    juce::AudioProcessorValueTreeState& valueTreeState;
    Brevant::HeaderContainer header;
    Brevant::ComponentModule componentModule;
    Brevant::FooterContainerComponent footer;
    juce::Rectangle<int> face;

    // Brings the undo and redo keys to the editor inside a host's window;
    // declared last, so it is gone before anything it serves.
    Brevant::HostKeyboardBridge keyboardBridge;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TemplateProcessorEditor)
};

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace MolvWindowTests
{
    // The host's top-level window for one plug-in view, as a DAW shows it: a
    // strip of the host's own with a text field that takes keys, and the
    // plug-in's hosted editor below it. The window follows the editor's size.
    class HostWindow : public juce::Component
    {
    public:
        static constexpr int stripHeight = 30;

        explicit HostWindow (juce::Point<int> screenPosition);
        ~HostWindow() override;

        // Shows the hosted editor (the window owns it); null removes it.
        void setEditor (std::unique_ptr<juce::AudioProcessorEditor> editor);
        juce::AudioProcessorEditor* getEditor() const noexcept   { return editor.get(); }

        // The host's own focusable widget and every key press it has seen.
        juce::TextEditor& getHostField() noexcept                { return hostField; }
        const juce::Array<juce::KeyPress>& getKeysSeenByHost() const noexcept   { return keysSeen; }
        void forgetKeysSeen()                                    { keysSeen.clear(); }

        // The X window of the host's peer.
        unsigned long getNativeWindow() const;

        void paint (juce::Graphics& g) override;
        void resized() override;
        void childBoundsChanged (juce::Component* child) override;

    private:
        struct KeyRecorder : public juce::KeyListener
        {
            explicit KeyRecorder (HostWindow& w) : window (w) {}
            bool keyPressed (const juce::KeyPress& key, juce::Component*) override;
            HostWindow& window;
        };

        void fitToEditor();

        juce::TextEditor hostField;
        KeyRecorder recorder { *this };
        std::unique_ptr<juce::AudioProcessorEditor> editor;
        juce::Array<juce::KeyPress> keysSeen;

        JUCE_DECLARE_NON_COPYABLE (HostWindow)
    };
}

/*
 * Puts the host's own key-taking field above a plug-in editor in one desktop window, and refits
 * that window whenever the editor's bounds change.
 */
#include "HostWindow.h"

namespace MolvWindowTests
{
    HostWindow::HostWindow (juce::Point<int> screenPosition)
    {
        setOpaque (true);
        hostField.setComponentID ("host.field");
        hostField.addKeyListener (&recorder);
        addAndMakeVisible (hostField);

        setTopLeftPosition (screenPosition);
        setSize (400, stripHeight + 100);
        addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        setVisible (true);
    }

    HostWindow::~HostWindow()
    {
        hostField.removeKeyListener (&recorder);
        // The editor goes while the window still has its peer, so the view detaches from a live
        // native window.
        setEditor (nullptr);
        removeFromDesktop();
    }

    void HostWindow::setEditor (std::unique_ptr<juce::AudioProcessorEditor> newEditor)
    {
        if (editor != nullptr)
            removeChildComponent (editor.get());

        // The hosted editor detaches the plug-in's view when it goes.
        editor = std::move (newEditor);

        if (editor != nullptr)
        {
            editor->setTopLeftPosition (0, stripHeight);
            addAndMakeVisible (*editor);
            // The editor was sized before it became a child, so childBoundsChanged has not run for
            // it.
            fitToEditor();
        }
    }

    unsigned long HostWindow::getNativeWindow() const
    {
        if (auto* peer = getPeer())
            return (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();

        return 0;
    }

    void HostWindow::paint (juce::Graphics& g)
    {
        g.fillAll (juce::Colours::darkslategrey);
    }

    void HostWindow::resized()
    {
        hostField.setBounds (4, 4, juce::jmin (240, getWidth() - 8), stripHeight - 8);
    }

    void HostWindow::childBoundsChanged (juce::Component* child)
    {
        // The field's moves from resized() arrive here too and must not refit the window.
        if (child == editor.get())
            fitToEditor();
    }

    void HostWindow::fitToEditor()
    {
        // A 1000 x 500 editor gives 1000 x 530; a 200 wide one gets 260, leaving the field its
        // full 240.
        if (editor != nullptr)
            setSize (juce::jmax (editor->getWidth(), 260), stripHeight + editor->getHeight());
    }

    bool HostWindow::KeyRecorder::keyPressed (const juce::KeyPress& key, juce::Component*)
    {
        window.keysSeen.add (key);
        // False lets the key travel on to the field after recording.
        return false;
    }
}

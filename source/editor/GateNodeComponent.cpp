/*
 * Ties a toggle button to its step's parameter and turns its on/off state into the gateState that
 * the look-and-feel holds. Toggle changes go through onGateClick, which compares them with
 * savedToggleState. GateRowComponent also writes both values as the playing step moves, so they
 * have two writers.
 */
#include "GateNodeComponent.h"
#include "ParameterAttachments.h"

namespace Brevant
{
    GateNodeComponent::GateNodeComponent (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                          juce::String prefix, juce::String name, juce::StringPairArray)
        : stepName (std::move (name)),
          rowPrefix (std::move (prefix)),
          helpText (text),
          help (text, { { componentId, sentence } }),
          valueTreeState (state),
          nodeId (componentId)
    {
        addAndMakeVisible (button);

        // The attachment puts the parameter's state on the button before onClick
        // exists, so building a node runs no handler.
        attachment = ParameterAttachments::attach (valueTreeState, rowPrefix + stepName, button);
        button.setButtonText (stepName);
        button.setLookAndFeel (&gateLookAndFeel);
        HelpSentences::describe (*this, button, nodeId);
        button.setToggleable (true);
        button.setClickingTogglesState (true);
        button.onClick = [this] { onGateClick(); };

        // What the handler would have done for the attachment's first update.
        onGateClick();
    }

    GateNodeComponent::~GateNodeComponent()
    {
        // Members are destroyed in reverse order: attachment, declared before button, would
        // outlive it, and gateLookAndFeel, declared after, would go while the button still used
        // it.
        attachment.reset();
        button.setLookAndFeel (nullptr);
    }

    void GateNodeComponent::onGateClick()
    {
        const auto toggled = button.getToggleState() ? 1 : 0;

        // savedToggleState starts at 1, so the constructor's call returns here for a step that is
        // on; for one that is off, 0 differs from 1 and gateState becomes 0.
        if (toggled == savedToggleState)
            return;

        savedToggleState = toggled;
        gateLookAndFeel.gateState = savedToggleState;
        repaint();
    }

    void GateNodeComponent::mouseEnter (const juce::MouseEvent& event)    { help.write (event); }
    void GateNodeComponent::mouseExit (const juce::MouseEvent&)           { help.clear(); }
    void GateNodeComponent::mouseDown (const juce::MouseEvent& event)     { help.write (event); }
    void GateNodeComponent::mouseUp (const juce::MouseEvent& event)       { help.write (event); }

    void GateNodeComponent::resized()
    {
        button.setBounds (0, 0, getWidth(), getHeight());
    }
}

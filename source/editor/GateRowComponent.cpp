#include "GateRowComponent.h"

namespace Brevant
{
    juce::StringArray GateRowComponent::makeStepNames()
    {
        juce::StringArray names;

        for (int i = 0; i < numSteps; ++i)
            names.add (juce::String (i));

        return names;
    }

    GateRowComponent::GateRowComponent (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                        SequencerState* sequencer, juce::String rowPrefix, juce::StringPairArray assets)
        : helpText (text),
          help (text, { { rowComponentId, GateNodeComponent::sentence } }),
          sequencerState (sequencer),
          valueTreeState (state),
          rowId (rowComponentId),
          stepNames (makeStepNames()),
          nodes (makeNodes<GateNodeComponent> (state, text, rowPrefix, stepNames, assets))
    {
        // The row's own area (the gaps between the groups and the strip below
        // the steps) explains the steps too, so sweeping the mouse along the row
        // keeps the sentence in the footer.
        setComponentID (rowId);

        for (auto& node : nodes)
            addAndMakeVisible (node);

        startTimer (pollPeriodMs);
    }

    GateRowComponent::~GateRowComponent()
    {
        stopTimer();
    }

    void GateRowComponent::mouseEnter (const juce::MouseEvent& event)    { help.write (event); }
    void GateRowComponent::mouseExit (const juce::MouseEvent&)           { help.clear(); }
    void GateRowComponent::mouseDown (const juce::MouseEvent& event)     { mouseEnter (event); }
    void GateRowComponent::mouseUp (const juce::MouseEvent& event)       { mouseEnter (event); }

    GateRowComponent::StepColumns GateRowComponent::stepColumns (int rowWidth) noexcept
    {
        StepColumns columns;
        const auto s = static_cast<float> (static_cast<double> (static_cast<float> (rowWidth)) / 35.0);
        columns.side = static_cast<int> (s);

        int g = 0;

        for (int i = 0; i < numSteps; ++i)
        {
            if (i == 8 || i == 16 || i == 24)
                g = static_cast<int> (static_cast<float> (g) + s);

            columns.x[(size_t) i] = static_cast<int> (static_cast<float> (i) * s + static_cast<float> (g));
        }

        return columns;
    }

    void GateRowComponent::resized()
    {
        const auto columns = stepColumns (getWidth());

        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i].setBounds (columns.x[i], 0, columns.side, columns.side);
    }

    void GateRowComponent::timerCallback()
    {
        if (sequencerState == nullptr)
            return;

        const int step = sequencerState->currentStep;
        const float length = sequencerState->lengthSteps;

        if (step != lastStep && isPlayableStep (step))
            showPlayingStep (step);

        if (isSequenceLength (length) && (static_cast<float> (lastLength) != length || sequencerState->lengthChanged))
        {
            lastLength = static_cast<int> (length);
            applyLength();
            sequencerState->lengthChanged = false;
        }
    }

    void GateRowComponent::showPlayingStep (int step)
    {
        lastStep = step;

        // Right after the length was shortened the playing step can lie beyond
        // it: the steps within show their own state and none is marked.
        if (lastStep >= lastLength)
        {
            applyLength();
            return;
        }

        // The row draws nothing of its own, so only the steps whose look
        // changes (the old and the new playing step) are repainted.
        for (int i = 0; i < numSteps; ++i)
        {
            auto& node = nodes[(size_t) i];
            const int wanted = i == step ? 1 : 0;

            if (wanted == node.isCurrentStep)
                continue;

            node.isCurrentStep = wanted;

            if (wanted != 0)
            {
                node.gateLookAndFeel.gateState = 2;
            }
            else
            {
                // A step that played before the length was shortened below it
                // stays dark once the playing step moves on.
                node.savedToggleState = node.button.getToggleState() ? 1 : 0;
                node.gateLookAndFeel.gateState = i < lastLength ? node.savedToggleState : 3;
            }

            node.repaint();
        }
    }

    void GateRowComponent::applyLength()
    {
        // Steps within the length show their own on/off state (this also takes
        // the playing mark off), the others are disabled and dark. A node that
        // changes its enablement repaints itself; one whose picture changes is
        // repainted here; the rest are left alone.
        for (int i = 0; i < numSteps; ++i)
        {
            auto& node = nodes[(size_t) i];
            const auto within = i < lastLength;
            const auto gateState = within ? node.savedToggleState : 3;

            node.setEnabled (within);

            if (node.gateLookAndFeel.gateState != gateState)
            {
                node.gateLookAndFeel.gateState = gateState;
                node.repaint();
            }
        }
    }
}

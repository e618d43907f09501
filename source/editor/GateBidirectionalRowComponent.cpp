#include "GateBidirectionalRowComponent.h"
#include "GateNodeComponent.h"
#include "GateRowComponent.h"

namespace Brevant
{
    GateBidirectionalRowComponent::GateBidirectionalRowComponent (juce::AudioProcessorValueTreeState& state,
                                                                  juce::String* text, SequencerState* sequencer,
                                                                  juce::String rowPrefix, juce::StringPairArray assets)
        : helpText (text),
          help (text, { { GateRowComponent::rowComponentId, GateNodeComponent::sentence } }),
          sequencerState (sequencer),
          valueTreeState (state),
          rowId (GateRowComponent::rowComponentId),
          stepNames (GateRowComponent::makeStepNames()),
          nodes (GateRowComponent::makeNodes<GateBidirectionalNodeComponent> (state, text, rowPrefix, stepNames, assets))
    {
        // The row keeps the amplitude row's handler, but its own area carries no
        // ID: the gate sentence would not describe the pan columns beside it.
        for (auto& node : nodes)
            addAndMakeVisible (node);

        startTimer (pollPeriodMs);
    }

    GateBidirectionalRowComponent::~GateBidirectionalRowComponent()
    {
        stopTimer();
    }

    void GateBidirectionalRowComponent::mouseEnter (const juce::MouseEvent& event)    { help.write (event); }
    void GateBidirectionalRowComponent::mouseExit (const juce::MouseEvent&)           { help.clear(); }
    void GateBidirectionalRowComponent::mouseDown (const juce::MouseEvent& event)     { mouseEnter (event); }
    void GateBidirectionalRowComponent::mouseUp (const juce::MouseEvent& event)       { mouseEnter (event); }

    void GateBidirectionalRowComponent::resized()
    {
        const auto columns = GateRowComponent::stepColumns (getWidth());

        for (size_t i = 0; i < nodes.size(); ++i)
            nodes[i].setBounds (columns.x[i], 0, columns.side, getHeight());
    }

    void GateBidirectionalRowComponent::timerCallback()
    {
        if (sequencerState == nullptr)
            return;

        const int step = sequencerState->currentStep;
        const float length = sequencerState->lengthSteps;

        if (GateRowComponent::isSequenceLength (length) && static_cast<float> (lastLength) != length)
        {
            lastLength = static_cast<int> (length);

            // A slider that changes its enablement repaints itself; one whose
            // look alone changes is repainted here.
            for (int i = 0; i < numSteps; ++i)
            {
                auto& node = nodes[(size_t) i];
                const auto beyond = i >= lastLength;

                node.setEnabled (! beyond);

                if (node.panLookAndFeel.disabledLook != beyond)
                {
                    node.panLookAndFeel.disabledLook = beyond;
                    node.repaint();
                }
            }
        }

        // The pan steps carry no playing mark: a new step changes nothing that
        // is drawn, so nothing is repainted for it.
        if (step != lastStep && GateRowComponent::isPlayableStep (step))
            lastStep = step;
    }
}

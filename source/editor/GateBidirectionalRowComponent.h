/*
 * Declares the pan row, which builds its 32 nodes once and then follows the sequencer through a
 * timer. The callback compares the shared length with lastLength and enables or disables nodes
 * when an accepted length differs; the playing step is merely remembered. A null sequencer pointer
 * leaves the row as it was built.
 */
#pragma once

#include "GateBidirectionalNodeComponent.h"
#include "HelpSentences.h"
#include "core/SequencerState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace Brevant
{
    // A sequence's 32 pan steps as columns in four groups of eight, laid out
    // like the amplitude row. Every 100 ms it polls the sequence length and
    // shows the steps beyond it as disabled.
    class GateBidirectionalRowComponent : public juce::Component,
                                          public juce::Timer
    {
    public:
        static constexpr int numSteps = 32;
        static constexpr int pollPeriodMs = 100;

        GateBidirectionalRowComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String* helpText,
                                       SequencerState* sequencerState, juce::String rowPrefix,
                                       juce::StringPairArray skinAssets);
        ~GateBidirectionalRowComponent() override;

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void resized() override;
        void timerCallback() override;

        // step must lie in 0 to 31; the index is not checked.
        GateBidirectionalNodeComponent& getNode (int step) noexcept    { return nodes[(size_t) step]; }
        int getLastLength() const noexcept                             { return lastLength; }
        int getLastStep() const noexcept                               { return lastStep; }

    private:
        int lastStep = 0;
        // Starts at the full row, so a first length of 32 changes nothing, while a first length of
        // 12 disables steps 12 to 31.
        int lastLength = 32;
        juce::String* helpText;
        const HelpSentences help;
        SequencerState* sequencerState;
        juce::AudioProcessorValueTreeState& valueTreeState;
        juce::String rowId;
        // Must stay declared above nodes, whose construction reads it.
        juce::StringArray stepNames;
        std::array<GateBidirectionalNodeComponent, numSteps> nodes;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateBidirectionalRowComponent)
    };
}

#pragma once

#include "GateNodeComponent.h"
#include "HelpSentences.h"
#include "core/SequencerState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <utility>

namespace Brevant
{
    // A sequence's 32 amplitude steps in four groups of eight. Every 100 ms it
    // polls the playing step and the sequence length, marks the playing step and
    // shows the steps beyond the length as disabled.
    class GateRowComponent : public juce::Component,
                             public juce::Timer
    {
    public:
        static constexpr int numSteps = 32;
        static constexpr int pollPeriodMs = 100;

        GateRowComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String* helpText,
                          SequencerState* sequencerState, juce::String rowPrefix, juce::StringPairArray skinAssets);
        ~GateRowComponent() override;

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void resized() override;
        void timerCallback() override;

        GateNodeComponent& getNode (int step) noexcept              { return nodes[(size_t) step]; }
        int getLastLength() const noexcept                          { return lastLength; }
        int getLastStep() const noexcept                            { return lastStep; }

        // Where the steps of a row of the given width sit: 35 step widths
        // across, a gap of one step width between groups of eight.
        struct StepColumns
        {
            int side = 0;
            std::array<int, numSteps> x {};
        };

        static StepColumns stepColumns (int rowWidth) noexcept;

        // Readings of the shared record that the rows act on. Anything else (a
        // stale or damaged value) is passed over until a valid one arrives.
        static bool isPlayableStep (int step) noexcept           { return step >= 0 && step < numSteps; }
        static bool isSequenceLength (float length) noexcept     { return length >= 1.0f && length <= (float) numSteps; }

        static constexpr const char* rowComponentId = "GATE.ROW.ID";

        // The steps' names, "0" to "31", which end their parameters' IDs.
        static juce::StringArray makeStepNames();

        // A row's nodes (amplitude or pan), built in step order.
        template <typename Node>
        static std::array<Node, numSteps> makeNodes (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                                     const juce::String& prefix, const juce::StringArray& names,
                                                     const juce::StringPairArray& assets)
        {
            return makeNodes<Node> (state, text, prefix, names, assets, std::make_index_sequence<numSteps>());
        }

    private:
        template <typename Node, size_t... I>
        static std::array<Node, sizeof... (I)> makeNodes (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                                          const juce::String& prefix, const juce::StringArray& names,
                                                          const juce::StringPairArray& assets, std::index_sequence<I...>)
        {
            return { { Node (state, text, prefix, names[(int) I], assets)... } };
        }

        void showPlayingStep (int step);
        void applyLength();

        int lastLength = 32;
        int lastStep = 0;
        juce::String* helpText;
        const HelpSentences help;
        SequencerState* sequencerState;
        juce::AudioProcessorValueTreeState& valueTreeState;
        juce::String rowId;
        juce::StringArray stepNames;
        std::array<GateNodeComponent, numSteps> nodes;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateRowComponent)
    };
}

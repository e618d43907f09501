#pragma once

#include "GateBidirectionalListComponent.h"
#include "GateControlsComponent.h"
#include "GateListComponent.h"
#include "GateSequenceComponent.h"
#include "HelpSentences.h"
#include "core/SequencerState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace Brevant
{
    // The middle of the editor: the sequence selector and, for each of the eight
    // sequences, its amplitude row, pan row and controls panel. All 24 panels
    // live as long as the module; only the selected sequence's three are shown.
    class ComponentModule : public juce::Component
    {
    public:
        static constexpr int numSequences = 8;

        ComponentModule (juce::AudioProcessorValueTreeState& valueTreeState, juce::String* helpText,
                         SequencerState* sequencerState, juce::StringPairArray skinAssets);
        ~ComponentModule() override;

        void mouseExit (const juce::MouseEvent& event) override;
        void paint (juce::Graphics& g) override;
        void resized() override;

        GateSequenceComponent& getSequenceSelector() noexcept                 { return sequenceSelector; }
        GateListComponent& getAmpList (int sequence) noexcept                 { return ampLists[(size_t) sequence]; }
        GateBidirectionalListComponent& getPanList (int sequence) noexcept    { return panLists[(size_t) sequence]; }
        GateControlsComponent& getControlsPanel (int sequence) noexcept       { return controlsPanels[(size_t) sequence]; }
        int getSelectedSequence() const noexcept                              { return selectedSequence; }
        bool isSwitchPending() const noexcept                                 { return switchPending != 0; }

    private:
        // The selector's onValueChange.
        void onSequenceValueChange();

        // Shows the selected sequence's panels and hides the others, once per
        // change of the selection.
        void applySequenceSwitch();

        GateSequenceComponent sequenceSelector;
        std::array<GateListComponent, numSequences> ampLists;
        std::array<GateBidirectionalListComponent, numSequences> panLists;
        std::array<GateControlsComponent, numSequences> controlsPanels;
        int selectedSequence = 0;
        int switchPending = 1;
        juce::StringPairArray skinAssets;
        SequencerState* sequencerState;
        juce::String* helpText;
        const HelpSentences help;
        juce::AudioProcessorValueTreeState& valueTreeState;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComponentModule)
    };
}

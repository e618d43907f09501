#pragma once

#include "HelpSentences.h"
#include "lookandfeel/LNF_WhiteTextButtonGate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Brevant
{
    // One amplitude step: a toggle button bound to the step's on/off parameter,
    // drawn by its own look-and-feel so that the row can show each step as off,
    // on, playing or beyond the sequence's length.
    class GateNodeComponent : public juce::Component
    {
    public:
        GateNodeComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String* helpText,
                           juce::String rowPrefix, juce::String stepName, juce::StringPairArray skinAssets);
        ~GateNodeComponent() override;

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void mouseDown (const juce::MouseEvent& event) override;
        void mouseUp (const juce::MouseEvent& event) override;
        void resized() override;

        // What the row has made of this step: 0 off, 1 on, 2 playing, 3 beyond the length.
        int getGateState() const noexcept                   { return gateLookAndFeel.gateState; }
        bool isShownAsCurrentStep() const noexcept          { return isCurrentStep != 0; }
        int getSavedToggleState() const noexcept            { return savedToggleState; }
        juce::TextButton& getButton() noexcept              { return button; }

        static constexpr const char* componentId = "GATE.NODE.ID";
        static constexpr const char* sentence = "Click to toggle gate on or off.";

    private:
        friend class GateRowComponent;

        // The button's onClick: runs after every change of its toggle state,
        // whether a click or the parameter made it.
        void onGateClick();

        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attachment;
        int isCurrentStep = 0;
        juce::TextButton button;
        juce::String stepName;
        juce::String rowPrefix;
        int savedToggleState = 1;
        juce::String* helpText;
        const HelpSentences help;
        LNF_WhiteTextButtonGate gateLookAndFeel;
        juce::AudioProcessorValueTreeState& valueTreeState;
        juce::String nodeId;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateNodeComponent)
    };
}

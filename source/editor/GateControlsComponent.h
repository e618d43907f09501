#pragma once

#include "HelpSentences.h"
#include "core/SequencerState.h"
#include "lookandfeel/LNF_BoundRotaryWhiteADSRSlider.h"
#include "lookandfeel/LNF_WhiteComboBoxLength.h"
#include "lookandfeel/LNF_WhiteSliderGeneric.h"
#include "lookandfeel/LNF_WhiteSliderSync.h"
#include "lookandfeel/LNF_WhiteTextButtonFilterMode.h"
#include "lookandfeel/LNF_WhiteTextButtonReverse.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace Brevant
{
    // One sequence's controls panel: length, envelope, sync, rate, swing,
    // filter, pan amount, mix and reverse, each bound to that sequence's
    // parameter. Hovering a control explains it in the footer; every change of
    // a control's value, whoever made it, describes the new value there.
    // The RATE knob steps through note values while SYNC is a synced mode.
    class GateControlsComponent : public juce::Component
    {
    public:
        GateControlsComponent (juce::AudioProcessorValueTreeState& valueTreeState, juce::String sequenceTag,
                               juce::String* helpText, SequencerState* sequencerState,
                               juce::StringPairArray skinAssets);
        ~GateControlsComponent() override;

        void mouseEnter (const juce::MouseEvent& event) override;
        void mouseExit (const juce::MouseEvent& event) override;
        void resized() override;

        void updateHelpText (const juce::MouseEvent& event);

        // RATE's step while SYNC is a synced mode: 1/7 in single precision, which
        // lies just above 1/7, so that step k times the interval times 7 is never
        // truncated below k (the exact double 1/7 gives 4 for step 5).
        static constexpr double syncedRateInterval = static_cast<double> (1.0f / 7.0f);

        // The names of RATE's eight synced steps, shortest note last.
        static juce::String rateNoteName (int step);

        // RATE's double-click value for a SYNC mode at a tempo in beats per minute.
        static double rateDoubleClickValue (double syncValue, float bpm);

        // trunc3: three decimals, cut toward zero in single precision (a value
        // within single precision's error below a decimal counts as it).
        static float truncateToThreeDecimals (float value) noexcept;

    private:
        void describeLengthValue();
        void describeAttackValue();
        void describeDecayValue();
        void describeSustainValue();
        void describeReleaseValue();
        void describeSyncValue();
        void describeRateValue();
        void describeFilterCutoffValue();
        void describePanAmountValue();
        void describeMixValue();
        void describeSwingValue();
        void describeFilterModeValue();

        void setUpKnob (juce::Slider& slider, bool withValueBox);
        static void guardValueBoxText (juce::Slider& knob);
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attach (const char* baseName, juce::Slider& slider);
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> attach (const char* baseName, juce::Button& button);

        juce::AudioProcessorValueTreeState& valueTreeState;

        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> rateAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attackAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> decayAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sustainAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> releaseAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> mixAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> filterCutoffAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> panAmountAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> swingAmountAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> reverseAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> filterModeAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> syncAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> lengthAttachment;

        juce::StringPairArray skinAssets;
        juce::String sequenceTag;
        juce::String* helpText;
        SequencerState* sequencerState;

        juce::Slider rateSlider, syncSlider, attackSlider, decaySlider, sustainSlider, releaseSlider,
                     filterCutoffSlider, panAmountSlider, mixSlider, swingAmountSlider;
        juce::TextButton filterModeButton, reverseButton;
        juce::ComboBox lengthBox;

        int filterModeOn = 0;
        juce::NormalisableRange<float> cutoffDisplayRange { 20.0f, 21000.0f, 0.0f, 0.25f, false };

        LNF_BoundRotaryWhiteADSRSlider adsrKnobLook;
        LNF_WhiteSliderSync syncLook;
        LNF_WhiteComboBoxLength lengthBoxLook;
        LNF_WhiteTextButtonFilterMode filterModeLook;
        LNF_WhiteTextButtonReverse reverseLook;
        LNF_WhiteSliderGeneric blueKnobLook;
        LNF_WhiteSliderGeneric redKnobLook;

        // The controls' help sentences, written into the editor's help text.
        HelpSentences help;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GateControlsComponent)
    };
}

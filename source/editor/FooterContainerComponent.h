#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Brevant
{
    // The editor's bottom line: every 100 ms it shows the shared help text in a
    // label, inside a thin black frame over the editor's background.
    class FooterContainerComponent : public juce::Component,
                                     public juce::Timer
    {
    public:
        FooterContainerComponent (juce::String* helpText, juce::StringPairArray skinAssets);
        ~FooterContainerComponent() override;

        void paint (juce::Graphics& g) override;
        void resized() override;
        void timerCallback() override;

        // The font height for a footer of the given height.
        static float fontHeightFor (int footerHeight) noexcept;

        const juce::Label& getHelpLabel() const noexcept    { return helpLabel; }

        static constexpr int pollPeriodMs = 100;
        static constexpr juce::uint32 textColour = 0xbfffffff;

    private:
        juce::Label helpLabel { {}, {} };
        juce::String* helpText;
        juce::StringPairArray skinAssets;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FooterContainerComponent)
    };
}

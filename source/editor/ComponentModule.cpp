/*
 * Builds the sequence selector and three panels for each of the eight sequences, then keeps just
 * the selected sequence's three visible. A change of the selector travels in two steps: the
 * slider's handler stores the new index, raises switchPending and asks for a repaint, and the next
 * paint moves the visibility over and clears the flag. The index therefore has to be stored before
 * the paint that reads it. Hidden panels are laid out along with the visible ones, so a switch
 * needs no new layout.
 */
#include "ComponentModule.h"

#include <utility>

namespace Brevant
{
    namespace
    {
        // One panel per sequence, built in index order with the tags "S0" to "S7".
        template <typename Panel, size_t... I>
        std::array<Panel, sizeof... (I)> makePanels (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                                     SequencerState* sequencer, const juce::StringPairArray& assets,
                                                     std::index_sequence<I...>)
        {
            // Braces evaluate from left to right, and each panel is built directly in its array
            // slot, so the panel type needs no copy or move constructor.
            return { { Panel (state, "S" + juce::String ((int) I), text, sequencer, assets)... } };
        }

        template <typename Panel>
        std::array<Panel, ComponentModule::numSequences> makePanels (juce::AudioProcessorValueTreeState& state,
                                                                     juce::String* text, SequencerState* sequencer,
                                                                     const juce::StringPairArray& assets)
        {
            return makePanels<Panel> (state, text, sequencer, assets,
                                      std::make_index_sequence<ComponentModule::numSequences>());
        }

        // The slider's value as a sequence index, truncated toward zero.
        int toSequenceIndex (double value) noexcept
        {
            // Written as a negation so that a value that is not a number also lands on 0; a plain
            // value < 0.0 would let it through to the cast below.
            if (! (value >= 0.0))
                return 0;

            return value >= ComponentModule::numSequences - 1 ? ComponentModule::numSequences - 1
                                                              : static_cast<int> (value);
        }

        int truncated (double product) noexcept    { return static_cast<int> (product); }
    }

    // The selector and the panels read assets before skinAssets moves it away. Members initialise
    // in their declared order, so declaring skinAssets above the panels would hand them a
    // moved-from array.
    ComponentModule::ComponentModule (juce::AudioProcessorValueTreeState& state, juce::String* text,
                                      SequencerState* sequencer, juce::StringPairArray assets)
        : sequenceSelector (state, text, assets),
          ampLists (makePanels<GateListComponent> (state, text, sequencer, assets)),
          panLists (makePanels<GateBidirectionalListComponent> (state, text, sequencer, assets)),
          controlsPanels (makePanels<GateControlsComponent> (state, text, sequencer, assets)),
          skinAssets (std::move (assets)),
          sequencerState (sequencer),
          helpText (text),
          help (text, {}),
          valueTreeState (state)
    {
        addAndMakeVisible (sequenceSelector);

        auto& slider = sequenceSelector.getSequenceSlider();
        slider.onValueChange = [this] { onSequenceValueChange(); };

        // The attachment has already put SEQUENCE's value on the slider.
        selectedSequence = toSequenceIndex (slider.getValue());
        switchPending = 1;

        // Each later child lies above the earlier ones.
        for (size_t i = 0; i < (size_t) numSequences; ++i)
        {
            addAndMakeVisible (controlsPanels[i]);
            addAndMakeVisible (ampLists[i]);
            addAndMakeVisible (panLists[i]);
        }

        // addAndMakeVisible has just shown all 24 panels; this hides the 21 of the unselected
        // sequences now instead of at the first paint.
        applySequenceSwitch();
    }

    ComponentModule::~ComponentModule() = default;

    void ComponentModule::onSequenceValueChange()
    {
        // Until the next paint, getSelectedSequence() already gives the new index while the old
        // panels still show; isSwitchPending() is true for that time.
        switchPending = 1;
        selectedSequence = toSequenceIndex (sequenceSelector.getSequenceSlider().getValue());
        help.set ("Sequence " + juce::String (selectedSequence + 1) + " is selected.");
        repaint();
    }

    void ComponentModule::applySequenceSwitch()
    {
        if (switchPending != 0)
        {
            for (size_t i = 0; i < (size_t) numSequences; ++i)
            {
                const auto shown = (int) i == selectedSequence;
                ampLists[i].setVisible (shown);
                panLists[i].setVisible (shown);
                controlsPanels[i].setVisible (shown);
            }
        }

        switchPending = 0;
    }

    void ComponentModule::paint (juce::Graphics&)
    {
        // Draws nothing: the editor's background shows through. Several
        // selections between two paints show only the last.
        applySequenceSwitch();
    }

    void ComponentModule::resized()
    {
        const auto w = static_cast<double> (getWidth());
        const auto h = static_cast<double> (getHeight());

        // The selector and the panels are centred, the lists one hundredth of the
        // width further in on each side. Both factors lie just below 0.01875 and
        // 0.02875, which decides the truncated offsets.
        const double side = (1.0 - 0.9625) / 2.0;
        const double listSide = side + 0.01;
        const double panY = static_cast<double> (0.3075f);
        const double panHeight = static_cast<double> (0.2675f);

        // At a width of 1600 an exact factor would put the left edge at 30, but side lies a hair
        // lower and the product truncates to 29.
        sequenceSelector.setBounds (truncated (w * side), 0, truncated (w * 0.9625), truncated (h * 0.2125));

        for (auto& list : ampLists)
            list.setBounds (truncated (w * listSide), truncated (h * 0.1925), truncated (w * 0.9425), truncated (h * 0.075));

        // The pan lists end at 0.575 of the height while the controls panels begin at 0.56; in
        // that strip the list, added later, lies on top.
        for (auto& list : panLists)
            list.setBounds (truncated (w * listSide), truncated (h * panY), truncated (w * 0.9425), truncated (h * panHeight));

        for (auto& panel : controlsPanels)
            panel.setBounds (truncated (w * side), truncated (h * 0.56), truncated (w * 0.9625), truncated (h * 0.3825));
    }

    void ComponentModule::mouseExit (const juce::MouseEvent&)
    {
        help.clear();
    }
}

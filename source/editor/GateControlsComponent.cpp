/*
 * Builds one sequence's panel of thirteen controls and binds each to the parameter whose ID is a
 * base name plus the sequence tag. Hovering a control writes its fixed sentence; a change of value
 * runs a describe handler that replaces it with the value in words. The sync slider steers the
 * rate knob: its value decides the knob's interval, its double-click value and the wording of the
 * rate. The length and sync handlers also use the shared sequencer state, which may be null.
 */
#include "GateControlsComponent.h"
#include "ParameterAttachments.h"

#include <cmath>
#include <limits>

namespace Brevant
{
    namespace
    {
        // The position in this list ties three things together: the box's item IDs are the index
        // plus 1, the attachment selects by index, and describeLengthValue() looks the text up
        // again with the ID minus 1. "12" is index 5 and ID 6.
        const juce::StringArray lengthItems { "1", "2", "4", "6", "8", "12", "16", "24", "32" };

        // The free rate in steps per second, 1 + 49 r^4.
        const juce::NormalisableRange<float> freeRateRange { 1.0f, 50.0f, 0.0f, 0.25f, false };

        // The integer part of a product, cut toward zero. The settings sit on a
        // grid of hundredths that single precision cannot hold exactly (0.3 is
        // held as 0.29999998), and the parameters' conversions leave values a
        // few units of the last place off (a DECAY of 0.05 comes back as
        // 0.049999997): a product that lies within that error of a whole
        // number counts as that number, or 0.3 would read as 29 % and 0.05 as
        // 0.049. A product that is not a number counts as 0; one beyond the
        // range of int is held at its end.
        int wholePart (double product) noexcept
        {
            // Tested first because neither the clamp nor the cast below can deal with it:
            // comparisons with such a value are false, and converting it to int is undefined.
            if (std::isnan (product))
                return 0;

            const auto nearest = std::round (product);
            // The allowance is relative, four float epsilons of the product. For 49.999997 it is
            // about 0.000024 and the distance to 50 is 0.000003, so the result is 50; for 49.99
            // the distance is 0.01 and the result is 49. An infinite product fails the comparison,
            // passes through trunc unchanged and is held by the clamp.
            const auto allowance = std::abs (product) * 4.0 * static_cast<double> (std::numeric_limits<float>::epsilon());
            const auto whole = std::abs (nearest - product) <= allowance ? nearest : std::trunc (product);

            // Clamped as a double, which holds both ends of int exactly, so the cast that follows
            // stays in range.
            return static_cast<int> (juce::jlimit (static_cast<double> (std::numeric_limits<int>::min()),
                                                   static_cast<double> (std::numeric_limits<int>::max()),
                                                   whole));
        }

        // A product computed in single precision, then its integer part.
        int wholePartOfFloat (float product) noexcept    { return wholePart (static_cast<double> (product)); }

        // The three kinds of layout coordinate: single precision truncated,
        // single precision rounded, double precision truncated.
        int t (int size, float factor) noexcept     { return static_cast<int> (static_cast<float> (size) * factor); }
        // Rounding and truncating can differ by a pixel: 0.15488565 of a width of 800 is 123.9,
        // which gives 124 here and 123 with t. Exchanging the helpers would shift controls.
        int r (int size, float factor) noexcept     { return juce::roundToInt (static_cast<float> (size) * factor); }
        int d (int size, double factor) noexcept    { return static_cast<int> (size * factor); }
    }

    // The IDs in the sentence table and those in the describe calls below have to be spelled
    // alike, because the ID is what ties a control to its sentence. The tag has to be stored
    // before the body runs, since both attach() helpers append sequenceTag to the base name.
    GateControlsComponent::GateControlsComponent (juce::AudioProcessorValueTreeState& state, juce::String tag,
                                                  juce::String* text, SequencerState* sequencer,
                                                  juce::StringPairArray assets)
        : valueTreeState (state),
          skinAssets (std::move (assets)),
          sequenceTag (std::move (tag)),
          helpText (text),
          sequencerState (sequencer),
          help (text, {
              { "MIX.ID",          "Controls the sequence's mix." },
              { "FILTERCUTOFF.ID", "Applys a filter (lowpass or highpass) to sequence." },
              { "SYNC.ID",         "Selects a playback rate." },
              { "RELEASE.ID",      "Determines the release length per step sequence." },
              { "SUSTAIN.ID",      "Determines the sustain level per step." },
              { "DECAY.ID",        "Determines the decay length per step sequence." },
              { "ATTACK.ID",       "Determines the attack length per step sequence." },
              { "RATE.ID",         "Determines the playback mode." },
              { "LENGTH.ID",       "Determines the length of the sequence." },
              { "FILTERMODE.ID",   "Select the mode for the filter: lowpass or highpass." },
              { "PANAMOUNT.ID",    "Determines how much the pan controllers influence the signal." },
              { "REVERSE.ID",      "Toggle to reverse the input." },
              { "SWING.ID",        "Offsets every other beat to swing." },
          })
    {
        // Each control: child, widget settings, attachment, look-and-feel, ID and
        // mouse listener, and its handler last, so that building the panel runs
        // no handler.
        addAndMakeVisible (lengthBox);
        // The items go in before the attachment is made, because the attachment selects an item
        // from the parameter's value and needs the number of items for that. IDs start at 1 since
        // the combo box reserves 0 for no selection.
        lengthBox.addItemList (lengthItems, 1);
        lengthAttachment = ParameterAttachments::attach (valueTreeState, "LENGTH" + sequenceTag, lengthBox);
        lengthBox.setLookAndFeel (&lengthBoxLook);
        lengthBoxLook.popupBackgroundColour = juce::Colour (0xffdee4e4);
        lengthBoxLook.highlightedItemBackgroundColour = juce::Colour (0xffd4dada);
        lengthBoxLook.tickedItemBackgroundColour = juce::Colour (0xff303030);
        lengthBoxLook.tickedItemTextColour = juce::Colour (0xffdee4e4);
        HelpSentences::describe (*this, lengthBox, "LENGTH.ID");
        lengthBox.onChange = [this] { describeLengthValue(); };

        // One table row per envelope knob. The slider and the attachment are references to the
        // panel's members, so the loop fills the real attachment slots even though it sees the
        // rows as const.
        struct EnvelopeKnob
        {
            juce::Slider& slider;
            const char* baseName;
            std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>& attachment;
            const char* componentId;
            void (GateControlsComponent::*handler)();
        };

        for (const auto& knob : { EnvelopeKnob { attackSlider,  "ATTACK",  attackAttachment,  "ATTACK.ID",  &GateControlsComponent::describeAttackValue },
                                  EnvelopeKnob { decaySlider,   "DECAY",   decayAttachment,   "DECAY.ID",   &GateControlsComponent::describeDecayValue },
                                  EnvelopeKnob { sustainSlider, "SUSTAIN", sustainAttachment, "SUSTAIN.ID", &GateControlsComponent::describeSustainValue },
                                  EnvelopeKnob { releaseSlider, "RELEASE", releaseAttachment, "RELEASE.ID", &GateControlsComponent::describeReleaseValue } })
        {
            addAndMakeVisible (knob.slider);
            setUpKnob (knob.slider, true);
            // The attachment installs the text conversion that guardValueBoxText() wraps, so it
            // has to come first; in the other order the guard would find nothing to wrap or be
            // overwritten.
            knob.attachment = attach (knob.baseName, knob.slider);
            guardValueBoxText (knob.slider);
            knob.slider.setLookAndFeel (&adsrKnobLook);
            HelpSentences::describe (*this, knob.slider, knob.componentId);
            // The handler is copied into the lambda because the table row is gone once the loop
            // ends, while the lambda lives as long as the slider.
            knob.slider.onValueChange = [this, handler = knob.handler] { (this->*handler)(); };
        }

        addAndMakeVisible (syncSlider);
        syncSlider.setSliderStyle (juce::Slider::LinearVertical);
        syncSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        syncSlider.setMouseDragSensitivity (800);
        syncAttachment = attach ("SYNC", syncSlider);
        syncSlider.setLookAndFeel (&syncLook);
        HelpSentences::describe (*this, syncSlider, "SYNC.ID");
        syncSlider.onValueChange = [this] { describeSyncValue(); };

        addAndMakeVisible (rateSlider);
        setUpKnob (rateSlider, false);
        rateAttachment = attach ("RATE", rateSlider);
        rateSlider.setLookAndFeel (&blueKnobLook);
        // blueKnobLook is shared with the mix knob and redKnobLook by cutoff, pan amount and
        // swing, so a setting made on either look shows on all the knobs that use it.
        blueKnobLook.thumbColourIndex = 1;
        HelpSentences::describe (*this, rateSlider, "RATE.ID");
        rateSlider.onValueChange = [this] { describeRateValue(); };

        addAndMakeVisible (filterModeButton);
        filterModeButton.setButtonText ("F");
        filterModeButton.setToggleable (true);
        filterModeButton.setClickingTogglesState (true);
        filterModeAttachment = attach ("FILTER_MODE", filterModeButton);
        filterModeButton.setLookAndFeel (&filterModeLook);
        HelpSentences::describe (*this, filterModeButton, "FILTERMODE.ID");
        filterModeButton.onClick = [this] { describeFilterModeValue(); };
        // The attachment set the toggle state before onClick existed, so the flag has to be copied
        // here once; afterwards describeFilterModeValue() keeps it up to date.
        filterModeOn = filterModeButton.getToggleState() ? 1 : 0;

        addAndMakeVisible (reverseButton);
        reverseButton.setButtonText ("R");
        reverseButton.setToggleable (true);
        reverseButton.setClickingTogglesState (true);
        reverseAttachment = attach ("REVERSE_MODE", reverseButton);
        reverseButton.setLookAndFeel (&reverseLook);
        // This button gets no value handler: toggling it changes the parameter through the
        // attachment and writes no sentence of its own.
        HelpSentences::describe (*this, reverseButton, "REVERSE.ID");

        addAndMakeVisible (filterCutoffSlider);
        setUpKnob (filterCutoffSlider, false);
        filterCutoffAttachment = attach ("FILTER_CUTOFF", filterCutoffSlider);
        filterCutoffSlider.setLookAndFeel (&redKnobLook);
        redKnobLook.thumbColourIndex = 2;
        HelpSentences::describe (*this, filterCutoffSlider, "FILTERCUTOFF.ID");
        filterCutoffSlider.onValueChange = [this] { describeFilterCutoffValue(); };

        addAndMakeVisible (panAmountSlider);
        setUpKnob (panAmountSlider, false);
        panAmountAttachment = attach ("PANAMOUNT", panAmountSlider);
        panAmountSlider.setLookAndFeel (&redKnobLook);
        HelpSentences::describe (*this, panAmountSlider, "PANAMOUNT.ID");
        panAmountSlider.onValueChange = [this] { describePanAmountValue(); };

        addAndMakeVisible (mixSlider);
        setUpKnob (mixSlider, false);
        mixAttachment = attach ("MIX", mixSlider);
        mixSlider.setLookAndFeel (&blueKnobLook);
        HelpSentences::describe (*this, mixSlider, "MIX.ID");
        mixSlider.onValueChange = [this] { describeMixValue(); };

        addAndMakeVisible (swingAmountSlider);
        setUpKnob (swingAmountSlider, false);
        swingAmountAttachment = attach ("SWING_AMOUNT", swingAmountSlider);
        swingAmountSlider.setLookAndFeel (&redKnobLook);
        HelpSentences::describe (*this, swingAmountSlider, "SWING.ID");
        swingAmountSlider.onValueChange = [this] { describeSwingValue(); };
    }

    GateControlsComponent::~GateControlsComponent()
    {
        // The attachments are declared before the widgets and would outlive
        // them, and the look-and-feels are declared after them and would go
        // first: detach the controls, then take their look-and-feels away.
        rateAttachment.reset();
        attackAttachment.reset();
        decayAttachment.reset();
        sustainAttachment.reset();
        releaseAttachment.reset();
        mixAttachment.reset();
        filterCutoffAttachment.reset();
        panAmountAttachment.reset();
        swingAmountAttachment.reset();
        reverseAttachment.reset();
        filterModeAttachment.reset();
        syncAttachment.reset();
        lengthAttachment.reset();

        // Lists the same thirteen controls whose attachments are reset above. A control added to
        // the panel needs its entry in both places, or it would still point at a look-and-feel
        // that is destroyed before it.
        for (auto* control : std::initializer_list<juce::Component*> { &rateSlider, &attackSlider, &decaySlider, &sustainSlider,
                                                                       &releaseSlider, &lengthBox, &mixSlider, &filterCutoffSlider,
                                                                       &filterModeButton, &syncSlider, &reverseButton,
                                                                       &swingAmountSlider, &panAmountSlider })
            control->setLookAndFeel (nullptr);
    }

    // Gives a knob its drag behaviour and, for the envelope knobs, an editable value box of 50 by
    // 20 below it. The sensitivity is the drag distance for the full travel: 80 pixels move the
    // knob by a tenth.
    void GateControlsComponent::setUpKnob (juce::Slider& slider, bool withValueBox)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setMouseDragSensitivity (800);

        if (withValueBox)
        {
            slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 50, 20);
            slider.setTextBoxIsEditable (true);
        }
        else
        {
            slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        }
    }

    void GateControlsComponent::guardValueBoxText (juce::Slider& knob)
    {
        // The attachment turns the box's text into a value through the
        // parameter, which reads "nan" as a number and would store it. Such a
        // text keeps the knob's value; the box then shows it again.
        auto textToValue = knob.valueFromTextFunction;

        // Without a conversion function the slider parses the text itself; wrapping an empty
        // function would throw on the first call.
        if (textToValue == nullptr)
            return;

        // The lambda is stored in the very knob it refers to, so the reference cannot outlive its
        // target. The earlier function is held by copy, because the assignment replaces the
        // original.
        knob.valueFromTextFunction = [textToValue, &knob] (const juce::String& text)
        {
            // Checked on the raw text before the conversion, since the parameter may turn such an
            // input into an ordinary number; the result is checked again below for a conversion
            // that itself yields none.
            if (std::isnan (text.getDoubleValue()))
                return knob.getValue();

            const auto value = textToValue (text);
            return std::isnan (value) ? knob.getValue() : value;
        };
    }

    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>
    GateControlsComponent::attach (const char* baseName, juce::Slider& slider)
    {
        // The base name and the tag form the parameter ID: "ATTACK" with tag "S0" gives
        // "ATTACKS0".
        return ParameterAttachments::attach (valueTreeState, baseName + sequenceTag, slider);
    }

    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>
    GateControlsComponent::attach (const char* baseName, juce::Button& button)
    {
        return ParameterAttachments::attach (valueTreeState, baseName + sequenceTag, button);
    }

    //==============================================================================
    void GateControlsComponent::mouseEnter (const juce::MouseEvent& event)
    {
        updateHelpText (event);
    }

    void GateControlsComponent::mouseExit (const juce::MouseEvent&)
    {
        help.clear();
    }

    void GateControlsComponent::updateHelpText (const juce::MouseEvent& event)
    {
        help.write (event);
    }

    //==============================================================================
    float GateControlsComponent::truncateToThreeDecimals (float value) noexcept
    {
        // Cuts instead of rounding: 0.1239 becomes 123.9, then 123, then 0.123. Because
        // wholePart() holds the product within int, values beyond about 2.1 million come back as
        // that limit.
        return static_cast<float> (wholePartOfFloat (value * 1000.0f)) / 1000.0f;
    }

    juce::String GateControlsComponent::rateNoteName (int step)
    {
        // Indexed by the whole part of seven times the knob's position, so the eight names cover
        // positions 0 to 1. An index outside 0 to 7 gives an empty name instead of reading past
        // the array.
        static const char* const names[] { "8", "4", "1/2", "1/4", "1/8", "1/16", "1/32", "1/64" };
        return juce::isPositiveAndBelow (step, juce::numElementsInArray (names)) ? names[step] : "";
    }

    double GateControlsComponent::rateDoubleClickValue (double syncValue, float bpm)
    {
        // For a synced rate the result is a fixed position: 0.75 * 7 = 5.25, whose whole part 5
        // names "1/16". The tempo plays no part here.
        if (syncValue != 0.0)
            return 0.75;

        // The free rate of one step per two beats, as a position of the knob.
        // The conversion clamps the rate into 1..50 first; doing that here keeps
        // the framework's range checks quiet, and a tempo that is not a number
        // counts as the default tempo.
        auto x = 60.0f / bpm * 2.0f;
        // At 120 bpm and faster x is at most 1 and ends at the lower limit, which is knob position
        // 0. A tempo of 0 makes x infinite, which the clamp turns into 50, position 1.
        x = std::isnan (x) ? 1.0f : juce::jlimit (freeRateRange.start, freeRateRange.end, x);

        // Two curves are applied in turn: a fourth root from the free range, then a square root
        // from this one. At 60 bpm x is 2, so (1 / 49)^0.25 = 0.378 and its square root, 0.615, is
        // returned.
        const juce::NormalisableRange<float> knobRange { 0.0f, 1.0f, 0.0f, 0.5f, false };
        return static_cast<double> (knobRange.convertTo0to1 (freeRateRange.convertTo0to1 (x)));
    }

    //==============================================================================
    void GateControlsComponent::describeLengthValue()
    {
        // No item selected (ID 0) gives an empty count.
        help.set (lengthItems[lengthBox.getSelectedId() - 1] + " steps.");

        // The handler runs for a choice in the box and also when the parameter moves the box, so
        // the flag is raised in both cases. It is not lowered here.
        if (sequencerState != nullptr)
            sequencerState->lengthChanged = true;

        repaint();
    }

    void GateControlsComponent::describeAttackValue()
    {
        help.set ("Attack " + juce::String (truncateToThreeDecimals (static_cast<float> (attackSlider.getValue()))) + " seconds.");
    }

    void GateControlsComponent::describeDecayValue()
    {
        help.set ("Decay " + juce::String (truncateToThreeDecimals (static_cast<float> (decaySlider.getValue()))) + " seconds.");
    }

    void GateControlsComponent::describeSustainValue()
    {
        help.set ("Sustain " + juce::String (truncateToThreeDecimals (static_cast<float> (sustainSlider.getValue()))) + " level.");
    }

    void GateControlsComponent::describeReleaseValue()
    {
        help.set ("Release " + juce::String (truncateToThreeDecimals (static_cast<float> (releaseSlider.getValue()))) + " seconds.");
    }

    void GateControlsComponent::describeSyncValue()
    {
        // 0 is free, 1 dotted, 2 triplet and 3 straight. The comparisons are exact, so a value
        // between these leaves the help text as it was.
        const auto s = syncSlider.getValue();

        // The free mode's double-click value depends on the tempo, which is read at this moment;
        // without a sequencer 120 bpm stands in and gives position 0.
        rateSlider.setDoubleClickReturnValue (true, rateDoubleClickValue (s, sequencerState != nullptr ? sequencerState->bpm.get() : 120.0f));

        if (s == 0.0)       help.set ("Playback free.");
        else if (s == 1.0)  help.set ("Playback dotted.");
        else if (s == 2.0)  help.set ("Playback triplet.");
        else if (s == 3.0)  help.set ("Playback straight.");
    }

    void GateControlsComponent::describeRateValue()
    {
        const auto s = syncSlider.getValue();
        // Read before setRange, which may snap the knob to the new interval: the sentence
        // describes the value that arrived, not the snapped one.
        const auto value = rateSlider.getValue();

        // The new range snaps the knob without a notification, so this handler
        // does not run again and the parameter keeps its value.
        rateSlider.setRange (0.0, 1.0, s == 0.0 ? 0.0 : syncedRateInterval);

        if (s == 1.0 || s == 2.0 || s == 3.0)
        {
            const auto suffix = s == 2.0 ? " triple" : (s == 1.0 ? " dotted" : "");
            // A knob at 0.5 gives 3.5, whose whole part 3 names "1/4"; in triplet mode the text is
            // "Rate 1/4 triple beats." The far end, 1.0, gives 7 and "1/64".
            help.set ("Rate " + rateNoteName (static_cast<int> (value * 7.0)) + suffix + " beats.");
        }
        else if (s == 0.0)
        {
            // The same knob position read as a free rate: 0.5 gives 1 + 49 * 0.0625 = 4.0625,
            // shown as "4.062hz" after the cut to three decimals.
            const auto hz = freeRateRange.convertFrom0to1 (static_cast<float> (value));
            help.set ("Rate " + juce::String (truncateToThreeDecimals (hz)) + "hz.");
        }
    }

    void GateControlsComponent::describeFilterCutoffValue()
    {
        // The knob holds a position from 0 to 1, so it is converted to a frequency for the text;
        // the parameter is not touched.
        const auto hz = cutoffDisplayRange.convertFrom0to1 (static_cast<float> (filterCutoffSlider.getValue()));
        help.set ("Filter cutoff " + juce::String (truncateToThreeDecimals (hz)) + " hz.");
    }

    void GateControlsComponent::describePanAmountValue()
    {
        help.set ("Pan amount " + juce::String (wholePartOfFloat (static_cast<float> (panAmountSlider.getValue()) * 100.0f)) + "%.");
    }

    void GateControlsComponent::describeMixValue()
    {
        // Wet and dry are cut separately, so off the grid of hundredths they need not add up to
        // 100: 0.355 reads as 35% wet and 64% dry. On the grid, 0.35 reads as 35 and 65.
        const auto wet = static_cast<float> (mixSlider.getValue());
        help.set ("Mix " + juce::String (wholePartOfFloat (wet * 100.0f)) + "% wet / "
                  + juce::String (wholePart ((1.0 - static_cast<double> (wet)) * 100.0)) + "% dry.");
    }

    void GateControlsComponent::describeSwingValue()
    {
        help.set ("Swing " + juce::String (wholePartOfFloat (static_cast<float> (swingAmountSlider.getValue()) * 100.0f)) + "%.");
    }

    void GateControlsComponent::describeFilterModeValue()
    {
        // Updated before the sentence is built, because the wording is chosen from the flag: on is
        // highpass, off is lowpass.
        filterModeOn = filterModeButton.getToggleState() ? 1 : 0;
        help.set (juce::String ("Filter Mode: ") + (filterModeOn == 1 ? "highpass" : "lowpass"));
    }

    //==============================================================================
    void GateControlsComponent::resized()
    {
        // The bounds are fractions of the panel's own size and are computed separately for each
        // control, so neighbouring gaps can differ by a pixel. At a width of 1000 the four
        // envelope knobs start at 362, 432, 502 and 571.
        const auto w = getWidth();
        const auto h = getHeight();

        rateSlider.setBounds         (t (w, 0.051975053f), t (h, 0.26712328f), t (w, 0.052203745f), t (h, 0.34397262f));
        lengthBox.setBounds          (t (w, 0.051975053f), t (h, 0.65068495f), t (w, 0.052203745f), t (h, 0.16438356f));
        swingAmountSlider.setBounds  (r (w, 0.15488565f),  r (h, 0.4520548f),  r (w, 0.04134096f),  r (h, 0.27239725f));
        // Both sides come from the height, which keeps this control square whatever the panel's
        // proportions; its position alone follows the width.
        syncSlider.setBounds         (r (w, 0.235f),       r (h, 0.3125f),     r (h, 0.525f),        r (h, 0.525f));
        attackSlider.setBounds       (t (w, 0.36278588f),  t (h, 0.26712328f), t (w, 0.052203745f), t (h, 0.5479452f));
        decaySlider.setBounds        (t (w, 0.43243244f),  t (h, 0.26712328f), t (w, 0.052203745f), t (h, 0.5479452f));
        sustainSlider.setBounds      (t (w, 0.502079f),    t (h, 0.26712328f), t (w, 0.052203745f), t (h, 0.5479452f));
        releaseSlider.setBounds      (t (w, 0.5717256f),   t (h, 0.26712328f), t (w, 0.052203745f), t (h, 0.5479452f));
        filterCutoffSlider.setBounds (t (w, 0.67983365f),  t (h, 0.44520548f), t (w, 0.047546778f), t (h, 0.31328768f));
        panAmountSlider.setBounds    (t (w, 0.7869023f),   t (h, 0.44520548f), t (w, 0.047546778f), t (h, 0.31328768f));
        // Both buttons take their height from the width too, so they keep their shape when the
        // panel is stretched: at a width of 1000 this one is 25 by 12 and the reverse button 25 by
        // 25.
        filterModeButton.setBounds   (d (w, 0.7275),       d (h, 0.4),         t (w, 0.025f),        t (w, 0.0125f));
        reverseButton.setBounds      (r (w, 0.1f),         d (h, 0.15),        t (w, 0.025f),        t (w, 0.025f));
        mixSlider.setBounds          (t (w, 0.8908524f),   t (h, 0.39726028f), t (w, 0.059251558f), t (h, 0.39041096f));
    }
}

/*
 * Builds the header's widgets, ties them to their parameters and keeps the shared help text in
 * step with the mouse. The two setUp helpers give a widget its attachment, look and component ID,
 * and make this component a listener to its mouse events. From then on there are two routes into
 * the help text: mouse events look up a fixed sentence by ID, and slider changes write a sentence
 * made from the current value. The soft clip button also drives the state of the pre-amp knob.
 */
#include "HeaderContainer.h"
#include "ParameterAttachments.h"

namespace Brevant
{
    namespace
    {
        // Every product in single precision, rounded half to even.
        int scaled (int length, float factor)
        {
            // The cast matters at ties: 25 * 0.1f is exactly 2.5 in single precision and rounds to
            // 2, whereas the same product in double precision lies just above 2.5 and would round
            // to 3.
            return juce::roundToInt (static_cast<float> (length) * factor);
        }
    }

    HeaderContainer::HeaderContainer (Service::PresetManager& presetManager, juce::AudioProcessorValueTreeState& state,
                                      juce::String* text, juce::StringPairArray assets)
        : valueTreeState (state),
          helpText (text),
          skinAssets (std::move (assets)),
          presetsContainer (presetManager, state, text, skinAssets),
          inputId ("H.INPUT"),
          outputId ("H.OUTPUT"),
          preampId ("H.PREAMP"),
          masterMixId ("H.MASTERMIX"),
          softClipId ("H.SOFTCLIP"),
          bypassId ("H.BYPASS"),
          thanksId ("H.THANKS"),
          helpSentences (text, {
              { inputId,     "Set the input level, -60db to +24db." },
              { outputId,    "Set the output level, -60db to +24db." },
              { masterMixId, "Set the master mix." },
              { softClipId,  "Toggle on the clipper. Use to brighten and boost levels." },
              { bypassId,    juce::String (JucePlugin_VersionString) + ". You can click to bypass the plug-in." },
              { preampId,    "When the soft clipper is on, amplify the sound (24db)." },
              { thanksId,    "Thanks for supporting Quorbel." } })
    {
        // Added first, so it lies behind the widgets that follow wherever their bounds overlap.
        addAndMakeVisible (presetsContainer);

        setUpSlider (inputSlider, juce::Slider::LinearHorizontal, "INPUT", inputAttachment, ioLookAndFeel, inputId);
        // Assigned only after the slider is attached, so the value it receives while being
        // attached writes no sentence. The other sliders follow the same order.
        inputSlider.onValueChange = [this] { onInputValueChange(); };

        setUpSlider (outputSlider, juce::Slider::LinearHorizontal, "OUTPUT", outputAttachment, ioLookAndFeel, outputId);
        outputSlider.onValueChange = [this] { onOutputValueChange(); };

        setUpSlider (preampSlider, juce::Slider::RotaryHorizontalVerticalDrag, "PREAMP", preampAttachment,
                     preampLookAndFeel, preampId);
        preampSlider.onValueChange = [this] { onPreampValueChange(); };

        setUpSlider (masterMixSlider, juce::Slider::RotaryHorizontalVerticalDrag, "MASTER_MIX", masterMixAttachment,
                     masterMixLookAndFeel, masterMixId);
        masterMixSlider.onValueChange = [this] { onMasterMixValueChange(); };

        setUpToggleButton (bypassButton, "BYPASS", bypassAttachment, "B", bypassLookAndFeel, bypassId);

        setUpToggleButton (softClipButton, "SOFTCLIP", softClipAttachment, "SC", softClipLookAndFeel, softClipId);
        softClipButton.onClick = [this] { onSoftClipClick(); };

        // The attachment gave the button its state before onClick existed.
        followSoftClip();

        // This button has no parameter and no click handler; it is wired by hand with just what
        // the help lookup needs, a listener and an ID.
        addAndMakeVisible (thanksButton);
        thanksButton.addMouseListener (this, true);
        thanksButton.setLookAndFeel (&thanksLookAndFeel);
        thanksButton.setComponentID (thanksId);
    }

    HeaderContainer::~HeaderContainer()
    {
        // No handler may run while the widgets go.
        bypassAttachment.reset();
        softClipAttachment.reset();
        inputAttachment.reset();
        outputAttachment.reset();
        preampAttachment.reset();
        masterMixAttachment.reset();

        // The look-and-feel objects are destroyed before the widgets.
        bypassButton.setLookAndFeel (nullptr);
        outputSlider.setLookAndFeel (nullptr);
        inputSlider.setLookAndFeel (nullptr);
        softClipButton.setLookAndFeel (nullptr);
        masterMixSlider.setLookAndFeel (nullptr);
        preampSlider.setLookAndFeel (nullptr);
        thanksButton.setLookAndFeel (nullptr);
    }

    // Leaves the slider ready except for its change handler, which the caller adds afterwards. The
    // attachment is handed back through the reference into a member, because the link to the
    // parameter lasts only as long as that object.
    void HeaderContainer::setUpSlider (juce::Slider& slider, juce::Slider::SliderStyle style, const juce::String& parameterId,
                                       std::unique_ptr<SliderAttachment>& attachment, juce::LookAndFeel& widgetLookAndFeel,
                                       const juce::String& componentId)
    {
        addAndMakeVisible (slider);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setSliderStyle (style);
        // For the two rotary knobs this is the drag distance in pixels that covers the whole
        // range.
        slider.setMouseDragSensitivity (800);
        attachment = ParameterAttachments::attach (valueTreeState, parameterId, slider);
        slider.setLookAndFeel (&widgetLookAndFeel);
        HelpSentences::describe (*this, slider, componentId);
    }

    void HeaderContainer::setUpToggleButton (juce::TextButton& button, const juce::String& parameterId,
                                             std::unique_ptr<ButtonAttachment>& attachment, const juce::String& caption,
                                             juce::LookAndFeel& widgetLookAndFeel, const juce::String& componentId)
    {
        addAndMakeVisible (button);
        attachment = ParameterAttachments::attach (valueTreeState, parameterId, button);
        button.setButtonText (caption);
        // The listener and the component ID below work as a pair: one brings the button's mouse
        // events here, the other selects its sentence in the table.
        button.addMouseListener (this, true);
        button.setToggleable (true);
        // Without this a click would leave the toggle state as it was, and the attachment would
        // have no new state to pass to the parameter.
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&widgetLookAndFeel);
        button.setComponentID (componentId);
    }

    //==============================================================================
    juce::String HeaderContainer::describeLevelValue (double value)
    {
        // -60 dB at 0, 0 dB at 0.75, +24 dB at 1, linear on each side of 0.75.
        const auto decibels = value >= 0.75 ? (value - 0.75) * 4.0 * 24.0
                                            : (0.75 - value) * 4.0 / 3.0 * -60.0;
        // Worked values: 0.875 gives 0.125 * 96 = 12, and 0.5 gives a third of the way down, -20.
        // At 0.75 both branches meet at zero.
        return juce::String (static_cast<float> (decibels)) + " decibels.";
    }

    juce::String HeaderContainer::describePreampValue (double value)
    {
        // Linear from 0 dB at 0 to 24 dB at 1, so 0.5 reads as 12.
        return juce::String (static_cast<float> (value * 24.0)) + " decibels.";
    }

    juce::String HeaderContainer::describeMasterMixValue (double value)
    {
        // The fraction is cut off, and the dry share is taken from the resulting whole number so
        // that the two always add up to 100: 0.756 reads as 75% wet / 25% dry.
        const auto wet = static_cast<int> (value * 100.0);
        return juce::String (wet) + "% wet / " + juce::String (100 - wet) + "% dry.";
    }

    // These four handlers skip the sentence table and overwrite the help text directly. They run
    // for any notified value change, so automation that moves a slider through its attachment
    // writes a sentence as well.
    void HeaderContainer::onInputValueChange()       { helpSentences.set (describeLevelValue (inputSlider.getValue())); }
    void HeaderContainer::onOutputValueChange()      { helpSentences.set (describeLevelValue (outputSlider.getValue())); }
    void HeaderContainer::onPreampValueChange()      { helpSentences.set (describePreampValue (preampSlider.getValue())); }
    void HeaderContainer::onMasterMixValueChange()   { helpSentences.set (describeMasterMixValue (masterMixSlider.getValue())); }

    // Runs for every change of the button's state: a click, and automation,
    // preset loads and undo applied through the attachment.
    void HeaderContainer::onSoftClipClick()
    {
        followSoftClip();
    }

    void HeaderContainer::followSoftClip()
    {
        const auto softClipOn = softClipButton.getToggleState();
        // Disabling only blocks the user's hand; the knob keeps its value and still follows its
        // parameter.
        preampSlider.setEnabled (softClipOn);
        // The repaint requested by a change of the enabled state happens later, so the look
        // already has this flag when the knob is drawn.
        preampLookAndFeel.disabledLook = softClipOn ? 0 : 1;
    }

    //==============================================================================
    void HeaderContainer::updateHelpText (const juce::MouseEvent& event)
    {
        // The result is ignored on purpose of the lookup: when no ID matches, the text already
        // showing stays.
        helpSentences.write (event);
    }

    void HeaderContainer::mouseEnter (const juce::MouseEvent& event)   { updateHelpText (event); }
    void HeaderContainer::mouseDown (const juce::MouseEvent& event)    { updateHelpText (event); }
    // A drag replaces the fixed sentence with value sentences; the release brings the fixed one
    // back while the mouse is still over the widget.
    void HeaderContainer::mouseUp (const juce::MouseEvent& event)      { updateHelpText (event); }
    // Moving straight from one widget to the next sends the exit before the enter, so clearing
    // here does not wipe the next widget's sentence.
    void HeaderContainer::mouseExit (const juce::MouseEvent&)          { helpSentences.clear(); }

    void HeaderContainer::resized()
    {
        const auto w = getWidth();
        const auto h = getHeight();

        // A square as wide as the header is high, whatever the header's width.
        bypassButton.setBounds (0, 0, h, h);
        // At a width of 1000 this spans 75 to 220 and the preset bar 200 to 750. In the shared 20
        // pixels this button is in front, having been added later.
        thanksButton.setBounds (scaled (w, 0.075f), scaled (h, 0.1f), scaled (w, 0.145f), scaled (h, 0.8f));
        // Input and output share their left edge and size and differ only in their vertical
        // position.
        inputSlider.setBounds (scaled (w, 0.7975f), scaled (h, 0.225f), scaled (w, 0.125f), scaled (h, 0.1695f));
        outputSlider.setBounds (scaled (w, 0.7975f), scaled (h, 0.575f), scaled (w, 0.125f), scaled (h, 0.1695f));
        presetsContainer.setBounds (scaled (w, 0.2f), 0, scaled (w, 0.55f), h);

        // Sized by the height alone, its right edge about half a height left of 0.975 W.
        softClipButton.setBounds (scaled (w, 0.975f) - scaled (h, 0.95f), scaled (h, 0.135f),
                                  scaled (h, 0.45f), scaled (h, 0.252f));

        preampSlider.setBounds (scaled (w, 0.919f), scaled (h, 0.4391892f), scaled (w, 0.022f), scaled (h, 0.3716216f));
        masterMixSlider.setBounds (scaled (w, 0.957f), scaled (h, 0.2195946f), scaled (w, 0.037f), scaled (h, 0.625f));
    }
}

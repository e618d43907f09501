// The sequencer in a real host window, through the built bundle, at 1000 x 500:
// the sequence tabs switch the rows and the controls panel, a click on an
// amplitude step switches the step in what the bundle plays, a drag on a pan
// column sets its step, the playing step is highlighted as the transport
// moves, and the undo key takes back a click at once.

#include "AmpStepRow.h"
#include "WindowTest.h"

#include "TransportPlayHead.h"

#include <array>
#include <cmath>
#include <set>

using namespace MolvWindowTests;

namespace
{
    constexpr int editorWidth = 1000, editorHeight = 500;

    // Where the module puts things in a 1000 x 500 editor (logical pixels).
    constexpr int numSteps = AmpStepRow::numSteps;
    constexpr auto& stepLeft = AmpStepRow::left;
    constexpr int stepSide = AmpStepRow::side;
    constexpr int panTop = 185, panHeight = 107;
    constexpr int panTrackTop = 197, panTrackBottom = 280;      // +1 and -1
    const juce::Rectangle<int> reverseButton { 114, 308, 24, 24 };

    juce::Point<int> stepCentre (int step)      { return AmpStepRow::centre (step); }
    juce::Point<int> tabCentre (int tab)        { return { juce::roundToInt (18.0 + 120.25 * (tab + 0.5)), 104 }; }

    juce::Point<int> panPoint (int step, float value)
    {
        const auto y = (float) panTrackBottom - (value + 1.0f) * 0.5f * (float) (panTrackBottom - panTrackTop);
        return { stepLeft[(size_t) step] + stepSide / 2, juce::roundToInt (y) };
    }

    juce::String ampId (int sequence, int step)  { return "AMP_ROWS" + juce::String (sequence) + juce::String (step); }
    juce::String panId (int sequence, int step)  { return "PAN_ROWS" + juce::String (sequence) + juce::String (step); }

    //==============================================================================
    // What the screenshots show.

    using StepLook = AmpStepRow::Look;

    StepLook stepLook (const juce::Image& shot, int step)                          { return AmpStepRow::look (shot, step); }
    std::vector<int> stepsThatLook (const juce::Image& shot, StepLook look)        { return AmpStepRow::stepsThatLook (shot, look); }
    juce::String describe (const std::vector<int>& steps)                          { return AmpStepRow::describe (steps); }
    AmpStepRow::MeanColour meanColour (const juce::Image& image, juce::Rectangle<int> area) { return AmpStepRow::meanColour (image, area); }

    // The tab whose face is lit: the selected one is light, the others dark.
    int litTab (const juce::Image& shot)
    {
        int lit = -1;
        double brightest = 0.0;

        for (int tab = 0; tab < 8; ++tab)
        {
            // Left of the tab's number, clear of the digit.
            const auto centre = tabCentre (tab);
            const auto b = meanColour (shot, { centre.x - 40, centre.y - 9, 20, 18 }).brightness();

            if (b > brightest)
            {
                brightest = b;
                lit = tab;
            }
        }

        return lit;
    }

    juce::Rectangle<int> panColumn (int step)   { return { stepLeft[(size_t) step], panTop, stepSide, panHeight }; }

    // The pan columns that do not look like the rest: every column is compared
    // with every other, and one that differs from most of them stands out.
    std::vector<int> outstandingPanColumns (const juce::Image& shot)
    {
        std::vector<int> outstanding;

        for (int i = 0; i < numSteps; ++i)
        {
            const auto column = shot.getClippedImage (panColumn (i));
            int differentFrom = 0;

            for (int j = 0; j < numSteps; ++j)
            {
                if (i == j)
                    continue;

                const auto other = shot.getClippedImage (panColumn (j));

                if (WindowScreenshot::compare (column, other, 40).fractionDifferent() > 0.05)
                    ++differentFrom;
            }

            if (differentFrom > numSteps / 2)
                outstanding.push_back (i);
        }

        return outstanding;
    }

    // The footer (0, 462, 1000, 38) as the plug-in draws a sentence: a plain
    // label at (10, -2) inside it, white at three quarters, in the stand-in
    // for the skin's Verdana (DejaVu Sans here) at 30 pixels, drawn with the
    // framework's own label look over the footer as it shows no sentence.
    const juce::Rectangle<int> footerArea { 0, 462, 1000, 38 };

    juce::Image footerWithSentence (const juce::Image& emptyFooter, const juce::String& sentence)
    {
        auto image = emptyFooter.createCopy();
        juce::Label label;
        label.setFont (juce::Font ("DejaVu Sans", 30.0f, juce::Font::plain));
        label.setColour (juce::Label::textColourId, juce::Colour (0xbfffffffu));
        label.setText (sentence, juce::dontSendNotification);
        label.setBounds (10, -2, footerArea.getWidth(), footerArea.getHeight());

        juce::Graphics g (image);
        g.setOrigin (label.getPosition());
        label.paintEntireComponent (g, false);
        return image;
    }

    // How much of the footer differs from the sentence drawn over the empty
    // footer: near 0 when the footer shows that sentence.
    double footerMismatch (const juce::Image& shot, const juce::Image& emptyFooter, const juce::String& sentence)
    {
        return WindowScreenshot::compare (shot.getClippedImage (footerArea),
                                          footerWithSentence (emptyFooter, sentence), 48).fractionDifferent();
    }

    //==============================================================================
    // Audio: a saved state rendered through a fresh instance of the same bundle.

    constexpr double renderRate = 48000.0;
    constexpr int renderBlock = 256;
    constexpr double renderTempo = 120.0;

    // One 1/16 step at 120 bpm, in samples.
    constexpr int samplesPerStep = (int) (renderRate * 60.0 / renderTempo / 4.0);

    juce::AudioBuffer<float> renderState (const juce::MemoryBlock& state, int numSamples)
    {
        juce::String error;
        auto plugin = Brevant::Host::HostedPlugin::load (juce::File (MOLV_TEST_BUNDLE), renderRate, renderBlock, error);

        if (plugin == nullptr || ! plugin->prepareStereo (renderRate, renderBlock))
        {
            ADD_FAILURE() << "could not load a second instance: " << error;
            return {};
        }

        auto& instance = plugin->getInstance();
        instance.setStateInformation (state.getData(), (int) state.getSize());
        Brevant::Host::HostedPlugin::pumpMessages (100);

        Brevant::Host::TransportPlayHead playHead (renderRate, renderTempo, 0.0, true);
        instance.setPlayHead (&playHead);

        juce::AudioBuffer<float> output (2, numSamples);
        juce::AudioBuffer<float> block (2, renderBlock);
        juce::MidiBuffer midi;

        for (int start = 0; start < numSamples; start += renderBlock)
        {
            const auto length = juce::jmin (renderBlock, numSamples - start);
            block.setSize (2, length, false, false, true);

            // A steady sine, the same in every render.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < length; ++i)
                    block.setSample (channel, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 220.0
                                                                          * (start + i) / renderRate));

            instance.processBlock (block, midi);
            playHead.advance (length);

            for (int channel = 0; channel < 2; ++channel)
                output.copyFrom (channel, start, block, channel, 0, length);
        }

        instance.setPlayHead (nullptr);
        return output;
    }

    double energy (const juce::AudioBuffer<float>& audio, int start, int length)
    {
        double sum = 0.0;

        for (int channel = 0; channel < audio.getNumChannels(); ++channel)
            for (int i = start; i < start + length; ++i)
            {
                const auto sample = (double) audio.getSample (channel, i);
                sum += sample * sample;
            }

        return sum;
    }

    double largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b, int start, int length)
    {
        double largest = 0.0;

        for (int channel = 0; channel < 2; ++channel)
            for (int i = start; i < start + length; ++i)
                largest = juce::jmax (largest, (double) std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

        return largest;
    }
}

class ModuleWindowTest : public WindowTest
{
protected:
    // The editor open at 1000 x 500 with the pointer off it.
    static bool openAtFullSize (PluginWindowSession& session)
    {
        if (! session.openEditor())
            return false;

        const auto size = session.resizeFromHost (editorWidth, editorHeight);
        session.moveMouseAway();
        return size.getWidth() == editorWidth && size.getHeight() == editorHeight;
    }

    // A screenshot once the condition on it holds (the last one otherwise).
    juce::Image screenshotWhen (PluginWindowSession& session, const std::function<bool (const juce::Image&)>& condition,
                                const juce::String& keepAs = {})
    {
        juce::Image shot;
        eventually ([&] { shot = session.screenshot(); return shot.isValid() && condition (shot); });

        if (keepAs.isNotEmpty())
            keepScreenshot (session, keepAs);

        return shot;
    }
};

TEST_F (ModuleWindowTest, ATabClickSelectsItsSequenceAndShowsThatSequencesRowsAndPanel)
{
    PluginWindowSession session;

    // Each sequence marks itself: its own step switched off and its own pan
    // step full left; only S3 plays reversed.
    for (int sequence = 0; sequence < 8; ++sequence)
    {
        session.setParameter (ampId (sequence, sequence), 0.0f);
        session.setParameter (panId (sequence, sequence), 0.0f);
    }

    session.setParameter ("REVERSE_MODES3", 1.0f);
    ASSERT_TRUE (openAtFullSize (session));

    const auto first = screenshotWhen (session, [] (const juce::Image& s) { return litTab (s) == 0; }, "S0");
    ASSERT_EQ (litTab (first), 0);
    EXPECT_EQ (describe (stepsThatLook (first, StepLook::off)), "{0}");
    EXPECT_EQ (describe (outstandingPanColumns (first)), "{0}");

    const auto emptyFooter = first.getClippedImage (footerArea).createCopy();
    const auto footerIsEmpty = [&emptyFooter] (const juce::Image& s)
    {
        return WindowScreenshot::compare (s.getClippedImage (footerArea), emptyFooter, 16).fractionDifferent() < 0.001;
    };

    for (const int tab : { 3, 6, 7, 0 })
    {
        SCOPED_TRACE ("tab " + juce::String (tab));
        session.click (tabCentre (tab));
        EXPECT_TRUE (session.waitForParameter ("SEQUENCE", (float) tab / 7.0f)) << session.getParameterText ("SEQUENCE");
        EXPECT_EQ (session.getParameterText ("SEQUENCE"), juce::String (tab));

        // The footer names the sequence (counted from 1) while the mouse stays.
        const auto sentence = "Sequence " + juce::String (tab + 1) + " is selected.";
        const auto withSentence = screenshotWhen (session, [&] (const juce::Image& s)
                                                  { return footerMismatch (s, emptyFooter, sentence) < 0.0005; });
        EXPECT_LT (footerMismatch (withSentence, emptyFooter, sentence), 0.0005);

        // One other digit is told apart too.
        EXPECT_GT (footerMismatch (withSentence, emptyFooter, "Sequence " + juce::String ((tab + 1) % 8 + 1) + " is selected."),
                   0.002);

        session.moveMouseAway();
        const auto shot = screenshotWhen (session, [&] (const juce::Image& s)
                                          {
                                              return litTab (s) == tab && stepsThatLook (s, StepLook::off) == std::vector<int> { tab }
                                                  && footerIsEmpty (s);
                                          },
                                          "S" + juce::String (tab));

        EXPECT_EQ (litTab (shot), tab);
        EXPECT_TRUE (footerIsEmpty (shot)) << "the sentence stayed after the mouse left";
        EXPECT_EQ (describe (stepsThatLook (shot, StepLook::off)), "{" + juce::String (tab) + "}");
        EXPECT_EQ (stepsThatLook (shot, StepLook::on).size(), (size_t) numSteps - 1);
        EXPECT_EQ (describe (outstandingPanColumns (shot)), "{" + juce::String (tab) + "}");

        // S3's panel shows its reverse switch on; the others show theirs as S0's.
        const auto reverse = WindowScreenshot::compare (shot.getClippedImage (reverseButton),
                                                        first.getClippedImage (reverseButton), 24);
        if (tab == 3)
        {
            EXPECT_GT (reverse.fractionDifferent(), 0.1);
        }
        else
        {
            EXPECT_LT (reverse.fractionDifferent(), 0.02);
        }
    }
}

TEST_F (ModuleWindowTest, AClickOnAnAmplitudeStepSwitchesItInWhatTheBundlePlays)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtFullSize (session));

    constexpr int step = 5;
    const auto id = ampId (0, step);
    ASSERT_FLOAT_EQ (session.getParameter (id), 1.0f);
    const auto before = session.saveState();

    session.click (stepCentre (step));
    ASSERT_TRUE (session.waitForParameter (id, 0.0f)) << session.getParameterText (id);
    EXPECT_EQ (session.getParameterText (id), "Off");
    const auto after = session.saveState();

    session.moveMouseAway();
    const auto shot = screenshotWhen (session, [] (const juce::Image& s)
                                      { return stepsThatLook (s, StepLook::off) == std::vector<int> { step }; },
                                      "step-off");
    EXPECT_EQ (describe (stepsThatLook (shot, StepLook::off)), "{5}");

    // Both states played from the top of the bar: the step's sixteenth falls
    // silent, the rest plays as before.
    const auto numSamples = 12 * samplesPerStep;
    const auto playedBefore = renderState (before, numSamples);
    const auto playedAfter = renderState (after, numSamples);
    ASSERT_EQ (playedBefore.getNumSamples(), numSamples);
    ASSERT_EQ (playedAfter.getNumSamples(), numSamples);

    const auto stepStart = step * samplesPerStep;
    const auto onEnergy = energy (playedBefore, stepStart, samplesPerStep);
    const auto offEnergy = energy (playedAfter, stepStart, samplesPerStep);
    EXPECT_GT (onEnergy, 10.0) << "the step made no sound while on";
    EXPECT_LT (offEnergy, onEnergy * 0.01) << "the step still sounds after the click";

    EXPECT_LT (largestDifference (playedBefore, playedAfter, 0, stepStart), 1.0e-5)
        << "the steps before it changed";
    EXPECT_LT (largestDifference (playedBefore, playedAfter, stepStart + samplesPerStep,
                                  numSamples - stepStart - samplesPerStep), 1.0e-5)
        << "the steps after it changed";

    // A second click switches it back on.
    session.click (stepCentre (step));
    EXPECT_TRUE (session.waitForParameter (id, 1.0f));
}

TEST_F (ModuleWindowTest, ADragOnAPanColumnSetsThatStepsPan)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtFullSize (session));

    constexpr int step = 10;
    const auto id = panId (0, step);
    ASSERT_NEAR (session.getParameter (id), 0.5f, 1.0e-4f);

    // The normalised value for a pan value from -1 to +1; one pixel of the
    // track is about 0.012 of it.
    const auto normalised = [] (float pan) { return (pan + 1.0f) * 0.5f; };
    constexpr float tolerance = 0.03f;

    struct Case { float from, to; };
    for (const auto c : { Case { 0.0f, 1.0f }, Case { 1.0f, -0.5f }, Case { -0.5f, -1.0f }, Case { -1.0f, 0.25f } })
    {
        SCOPED_TRACE (juce::String (c.from) + " to " + juce::String (c.to));
        session.drag (panPoint (step, c.from), panPoint (step, c.to));
        EXPECT_TRUE (session.waitForParameter (id, normalised (c.to), tolerance)) << session.getParameter (id);
    }

    // Its neighbours did not move.
    EXPECT_NEAR (session.getParameter (panId (0, step - 1)), 0.5f, 1.0e-4f);
    EXPECT_NEAR (session.getParameter (panId (0, step + 1)), 0.5f, 1.0e-4f);

    session.moveMouseAway();
    const auto shot = keepScreenshot (session, "after-drags");
    EXPECT_EQ (describe (outstandingPanColumns (shot)), "{10}");
}

TEST_F (ModuleWindowTest, StepsBeyondTheLengthAreDarkAndTakeNoInput)
{
    PluginWindowSession session;
    session.setParameterText ("LENGTHS0", "24");
    ASSERT_TRUE (openAtFullSize (session));

    // The rows learn the length from the audio side, which a host runs with its
    // transport stopped too.
    session.startTransport().setPlaying (false);

    const auto shot = screenshotWhen (session, [] (const juce::Image& s)
                                      { return stepsThatLook (s, StepLook::disabled).size() == 8; },
                                      "length-24");
    const auto disabled = stepsThatLook (shot, StepLook::disabled);
    EXPECT_EQ (describe (disabled), "{24, 25, 26, 27, 28, 29, 30, 31}");

    session.click (stepCentre (28));
    session.drag (panPoint (28, 0.0f), panPoint (28, 1.0f));
    session.pump (300);
    EXPECT_FLOAT_EQ (session.getParameter (ampId (0, 28)), 1.0f);
    EXPECT_NEAR (session.getParameter (panId (0, 28)), 0.5f, 1.0e-4f);

    // Within the length the same input works.
    session.click (stepCentre (23));
    EXPECT_TRUE (session.waitForParameter (ampId (0, 23), 0.0f));
}

TEST_F (ModuleWindowTest, TheHighlightedStepFollowsTheHostTransport)
{
    PluginWindowSession session;
    ASSERT_TRUE (openAtFullSize (session));

    // RATE 0.75 with SYNC "Straight" (the defaults): 1/16 steps, 125 ms each at 120 bpm.
    ASSERT_EQ (session.getParameterText ("SYNCS0"), "Straight");
    ASSERT_EQ (session.getParameterText ("RATES0"), "0.75");

    auto& transport = session.startTransport (120.0);
    session.pump (300);

    // The row polls every 100 ms and the picture reaches the screen a frame
    // later: the highlighted step may lag the play head by up to two steps.
    std::set<int> seen;
    int previous = -1, forward = 0;

    for (int i = 0; i < 10; ++i)
    {
        // The old and the new playing step reach the screen as two pictures;
        // a capture that falls between them is taken again.
        double ppqBefore = 0.0, ppqAfter = 0.0;
        juce::Image shot;
        std::vector<int> playing;

        for (int attempt = 0; attempt < 3 && playing.size() != 1; ++attempt)
        {
            ppqBefore = transport.getPpqPosition();
            shot = session.screenshot();
            ppqAfter = transport.getPpqPosition();
            ASSERT_TRUE (shot.isValid());
            playing = stepsThatLook (shot, StepLook::playing);
        }

        ASSERT_EQ (playing.size(), 1u) << "highlighted: " << describe (playing) << " at ppq " << ppqBefore;

        const auto shown = playing.front();
        const auto earliest = (int) std::floor (ppqBefore * 4.0) - 2;
        const auto latest = (int) std::floor (ppqAfter * 4.0);
        bool inWindow = false;

        for (int s = earliest; s <= latest; ++s)
            inWindow = inWindow || ((s % numSteps) + numSteps) % numSteps == shown;

        EXPECT_TRUE (inWindow) << "step " << shown << " shown while the play head went from step "
                               << ppqBefore * 4.0 << " to " << ppqAfter * 4.0;

        // Every other step shows its own state.
        std::vector<int> othersOn;

        for (int s = 0; s < numSteps; ++s)
            if (s != shown && stepLook (shot, s) == StepLook::on)
                othersOn.push_back (s);

        EXPECT_EQ (othersOn.size(), (size_t) numSteps - 1) << "on: " << describe (othersOn);

        if (previous >= 0 && shown != previous)
            ++forward;

        seen.insert (shown);
        previous = shown;

        if (i == 4)
            keepScreenshot (session, "playing");

        session.pump (180);
    }

    EXPECT_GE (seen.size(), 5u) << "the highlight hardly moved";
    EXPECT_GE (forward, 5);

    // A stopped transport holds the step, and the highlight with it.
    transport.setPlaying (false);
    session.pump (400);
    const auto held = stepsThatLook (session.screenshot(), StepLook::playing);
    session.pump (600);
    EXPECT_EQ (describe (stepsThatLook (session.screenshot(), StepLook::playing)), describe (held));
    EXPECT_EQ (held.size(), 1u);
    EXPECT_TRUE (transport.outputWasFinite());
}

TEST_F (ModuleWindowTest, TheUndoKeyRightAfterAClickOnAStepTakesThatClickBack)
{
    PluginWindowSession session;

    // An earlier edit, long settled in the history, which the key must leave
    // alone. Idle for a few seconds, the plug-in's parameter state writes new
    // values into its history only every half second.
    session.setParameter ("MIXS0", 0.25f);
    ASSERT_TRUE (session.waitForParameter ("MIXS0", 0.25f));
    ASSERT_TRUE (openAtFullSize (session));
    session.pump (5000);

    // The key right behind the click, as a quick hand does it: no pause for
    // the parameter state to settle, no second click for the key.
    const auto id = ampId (0, 7);
    XInput::click (session.toScreen (stepCentre (7)));
    XInput::key ("ctrl+z");
    session.pump (700);
    EXPECT_FLOAT_EQ (session.getParameter (id), 1.0f) << "the click was not undone";
    EXPECT_NEAR (session.getParameter ("MIXS0"), 0.25f, 1.0e-4f) << "the key undid the edit before the click";

    // And the step shows itself on again.
    session.moveMouseAway();
    const auto undone = screenshotWhen (session, [] (const juce::Image& s)
                                        { return stepsThatLook (s, StepLook::on).size() == (size_t) numSteps; });
    EXPECT_EQ (describe (stepsThatLook (undone, StepLook::off)), "{}");

    session.key ("ctrl+y");
    EXPECT_TRUE (session.waitForParameter (id, 0.0f)) << "ctrl+y did not redo the click";

    // The same for a pan drag.
    const auto pan = panId (0, 3);
    session.pump (5000);
    XInput::drag (session.toScreen (panPoint (3, 0.0f)), session.toScreen (panPoint (3, 1.0f)));
    XInput::key ("ctrl+z");
    session.pump (700);
    EXPECT_NEAR (session.getParameter (pan), 0.5f, 1.0e-4f) << "the drag was not undone";
    EXPECT_FLOAT_EQ (session.getParameter (id), 0.0f);
}

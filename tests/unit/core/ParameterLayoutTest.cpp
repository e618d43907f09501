/*
 * Pins the parameter list of a fresh TemplateProcessor: order, IDs, names, ranges, defaults and
 * choice texts. A table holds sample entries by position, one test compares them with the live
 * parameters, and another checks the repeating sequence blocks by index arithmetic. The remaining
 * tests read defaults through the tree state by ID and look for duplicate IDs. Positions matter as
 * much as IDs here, so inserting a parameter in the middle shifts the expected index of what
 * follows it.
 */
#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // One expected parameter at a position in getParameters(). The numbers are plain values, not
    // normalised ones. For a choice the range runs from 0 to the count of choices minus one, so
    // the nine lengths give 0..8 and default 8 means "32". The choices stay empty for the other
    // two kinds.
    struct Expected
    {
        int index;
        const char* id;
        const char* name;
        enum Kind { choice, floating, integer } kind;
        float minimum, maximum, interval, skew, defaultValue;
        juce::StringArray choices;
    };

    const juce::StringArray onOff { "Off", "On" };

    // Five global entries come first, then sequence 0 at 5..85, which also contains INPUT and
    // OUTPUT. Later sequences take 79 places each from 86 on. RATES3 therefore sits at 86 + 79 * 2
    // + 66 = 310: two blocks skipped, then 32 pans, 32 steps, reverse and loop before it. In the
    // IDs the sequence digit runs straight into the row number, so PAN_ROWS731 is sequence 7, row
    // 31.
    const std::vector<Expected>& expectations()
    {
        // Built at the first call, which happens inside a test, so onOff is already constructed
        // when the rows copy it.
        static const std::vector<Expected> table {
            { 0, "BYPASS", "Bypass", Expected::choice, 0, 1, 1, 1, 0, onOff },
            { 1, "SOFTCLIP", "Soft Clipping", Expected::choice, 0, 1, 1, 1, 0, onOff },
            { 2, "MASTER_MIX", "Master Mix", Expected::floating, 0, 1, 0.01f, 1, 1.0f, {} },
            { 3, "PREAMP", "Pre-Amp", Expected::floating, 0, 1, 0.01f, 1, 0.0f, {} },
            { 4, "SEQUENCE", "Sequence", Expected::integer, 0, 7, 1, 1, 0, {} },
            { 5, "PAN_ROWS00", "S0 Pan PAN_ROW0", Expected::floating, -1, 1, 0.01f, 1, 0, {} },
            { 8, "PAN_ROWS03", "S0 Pan PAN_ROW3", Expected::floating, -1, 1, 0.01f, 1, 0, {} },
            { 36, "PAN_ROWS031", "S0 Pan PAN_ROW31", Expected::floating, -1, 1, 0.01f, 1, 0, {} },
            { 37, "AMP_ROWS00", "S0 Step 0", Expected::choice, 0, 1, 1, 1, 1, onOff },
            { 40, "AMP_ROWS03", "S0 Step 3", Expected::choice, 0, 1, 1, 1, 1, onOff },
            { 68, "AMP_ROWS031", "S0 Step 31", Expected::choice, 0, 1, 1, 1, 1, onOff },
            { 69, "REVERSE_MODES0", "S0 Reverse Mode", Expected::choice, 0, 1, 1, 1, 0, onOff },
            { 70, "LOOP_MODES0", "S0 Loop Mode", Expected::choice, 0, 1, 1, 1, 0, onOff },
            { 71, "RATES0", "S0 Rate ", Expected::floating, 0, 1, 0.01f, 1, 0.75f, {} },
            { 72, "ATTACKS0", "S0 Attack", Expected::floating, 0, 1, 0, 0.5f, 0.0025f, {} },
            { 73, "DECAYS0", "S0 Decay", Expected::floating, 0, 1, 0, 0.5f, 0.05f, {} },
            { 74, "SUSTAINS0", "S0 Sustain", Expected::floating, 0, 1, 0.01f, 1, 0.0f, {} },
            { 75, "RELEASES0", "S0 Release", Expected::floating, 0, 1, 0, 0.5f, 0.05f, {} },
            { 76, "LENGTHS0", "S0 Length", Expected::choice, 0, 8, 1, 1, 8,
              { "1", "2", "4", "6", "8", "12", "16", "24", "32" } },
            { 77, "FILTER_CUTOFFS0", "S0 Filter Cutoff", Expected::floating, 0, 1, 0.01f, 1, 1.0f, {} },
            { 78, "PANAMOUNTS0", "S0 Pan Amount", Expected::floating, 0, 1, 0.01f, 1, 1.0f, {} },
            { 79, "INPUT", "Input Level", Expected::floating, 0, 1, 0.01f, 1, 0.75f, {} },
            { 80, "OUTPUT", "Output Level", Expected::floating, 0, 1, 0.01f, 1, 0.75f, {} },
            { 81, "MIXS0", "S0 Mix", Expected::floating, 0, 1, 0.01f, 1, 1.0f, {} },
            { 82, "SYNCS0", "S0 Tempo Sync", Expected::choice, 0, 3, 1, 1, 3, { "Free", "Dotted", "Trips", "Straight" } },
            { 83, "FILTER_MODES0", "S0 Filter Mode", Expected::choice, 0, 1, 1, 1, 0, { "Lowpass", "Highpass" } },
            { 84, "SWING_MODES0", "S0 Swing Mode", Expected::choice, 0, 1, 1, 1, 1, onOff },
            { 85, "SWING_AMOUNTS0", "S0 Swing Amount", Expected::floating, 0, 1, 0.01f, 1, 0.0f, {} },
            { 86, "PAN_ROWS10", "S1 Pan PAN_ROW0", Expected::floating, -1, 1, 0.01f, 1, 0, {} },
            { 150, "REVERSE_MODES1", "S1 Reverse Mode", Expected::choice, 0, 1, 1, 1, 0, onOff },
            { 152, "RATES1", "S1 Rate ", Expected::floating, 0, 1, 0.01f, 1, 0.75f, {} },
            { 160, "MIXS1", "S1 Mix", Expected::floating, 0, 1, 0.01f, 1, 1.0f, {} },
            { 86 + 79 * 2 + 66, "RATES3", "S3 Rate ", Expected::floating, 0, 1, 0.01f, 1, 0.75f, {} },
            { 86 + 79 * 6, "PAN_ROWS70", "S7 Pan PAN_ROW0", Expected::floating, -1, 1, 0.01f, 1, 0, {} },
            { 86 + 79 * 6 + 31, "PAN_ROWS731", "S7 Pan PAN_ROW31", Expected::floating, -1, 1, 0.01f, 1, 0, {} },
            { 638, "SWING_AMOUNTS7", "S7 Swing Amount", Expected::floating, 0, 1, 0.01f, 1, 0.0f, {} },
        };
        return table;
    }

    // GoogleTest creates a new fixture object for each test, so every test sees a processor with
    // untouched defaults.
    class ParameterLayout : public testing::Test
    {
    protected:
        TemplateProcessor processor;

        // Looks a parameter up by position rather than by ID, which is what makes the order part
        // of the tests.
        juce::RangedAudioParameter& at (int index)
        {
            auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
            EXPECT_NE (p, nullptr);
            return *p;
        }
    };
}

TEST_F (ParameterLayout, HoldsSixHundredThirtyNineParametersInBlocks)
{
    // Stops the test on a wrong count, before the loop indexes by position. The sum is 5 global
    // entries + 81 for sequence 0 + 7 * 79 = 639.
    ASSERT_EQ (processor.getParameters().size(), 639);

    // Every sequence block after the first has the same shape, shifted by 79.
    for (int k = 1; k < 8; ++k)
    {
        const auto tag = "S" + juce::String (k);
        // For k = 2 the block starts at 165. The loop leaves out sequence 0 because INPUT and
        // OUTPUT sit inside it: its offset 74 is position 79, which is INPUT and not the mix.
        const auto start = 86 + 79 * (k - 1);
        EXPECT_EQ (at (start).getParameterID(), "PAN_ROW" + tag + "0");
        EXPECT_EQ (at (start + 32).getParameterID(), "AMP_ROW" + tag + "0");
        EXPECT_EQ (at (start + 64).getParameterID(), "REVERSE_MODE" + tag);
        EXPECT_EQ (at (start + 74).getParameterID(), "MIX" + tag);
        EXPECT_EQ (at (start + 78).getParameterID(), "SWING_AMOUNT" + tag);
    }

    // INPUT and OUTPUT exist once, without a tag.
    int levels = 0;
    for (auto* p : processor.getParameters())
    {
        const auto id = dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID();
        // Matching by prefix also counts tagged copies such as "INPUTS3", so a level repeated per
        // sequence would raise the total above 2.
        levels += id.startsWith ("INPUT") || id.startsWith ("OUTPUT") ? 1 : 0;
    }
    EXPECT_EQ (levels, 2);
}

TEST_F (ParameterLayout, EntriesMatchTheTable)
{
    for (const auto& e : expectations())
    {
        SCOPED_TRACE (e.id);
        auto& p = at (e.index);
        EXPECT_EQ (p.getParameterID(), e.id);
        EXPECT_EQ (p.getName (100), e.name);
        EXPECT_EQ (p.getVersionHint(), 2);
        EXPECT_TRUE (p.isAutomatable());
        EXPECT_FALSE (p.isMetaParameter());

        const auto& range = p.getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, e.minimum);
        EXPECT_FLOAT_EQ (range.end, e.maximum);
        EXPECT_FLOAT_EQ (range.interval, e.interval);
        EXPECT_FLOAT_EQ (range.skew, e.skew);
        EXPECT_FALSE (range.symmetricSkew);
        // getDefaultValue() is normalised, so it is mapped back before the comparison. A decay
        // default of 0.05 with skew 0.5 is held as about 0.2236, and a centred pan of 0 as 0.5.
        EXPECT_FLOAT_EQ (p.convertFrom0to1 (p.getDefaultValue()), e.defaultValue);

        // The range alone cannot tell the kinds apart, since a choice and an integer both step by
        // 1, so the concrete class is checked as well.
        switch (e.kind)
        {
            case Expected::choice:
            {
                auto* c = dynamic_cast<juce::AudioParameterChoice*> (&p);
                // Leaves the test before the choices are read through a null pointer.
                ASSERT_NE (c, nullptr);
                EXPECT_EQ (c->choices, e.choices);
                break;
            }
            case Expected::floating: EXPECT_NE (dynamic_cast<juce::AudioParameterFloat*> (&p), nullptr); break;
            case Expected::integer:  EXPECT_NE (dynamic_cast<juce::AudioParameterInt*> (&p), nullptr); break;
        }
    }
}

TEST_F (ParameterLayout, FreshInstanceDefaultsAndSkew)
{
    for (int k = 0; k < 8; ++k)
    {
        const auto tag = "S" + juce::String (k);

        for (int n = 0; n < 32; ++n)
            EXPECT_EQ (processor.valueTreeState.getParameter ("AMP_ROW" + tag + juce::String (n))->getCurrentValueAsText(), "On");

        // Compares the displayed text, so a change in the order of the choices shows up even when
        // the default index stays the same.
        EXPECT_EQ (processor.valueTreeState.getParameter ("LENGTH" + tag)->getCurrentValueAsText(), "32");
        EXPECT_EQ (processor.valueTreeState.getParameter ("SYNC" + tag)->getCurrentValueAsText(), "Straight");
        EXPECT_EQ (processor.valueTreeState.getParameter ("SWING_MODE" + tag)->getCurrentValueAsText(), "On");
    }

    // Skew 0.5 over 0..1: the normalised position is the square root of the value.
    EXPECT_NEAR (processor.valueTreeState.getParameter ("ATTACKS0")->getValue(), 0.05f, 1e-6f);
    // The root of 0.05 is 0.2236068. Sequences 4 and 7 are read here to show that the skew also
    // holds beyond the first block.
    EXPECT_NEAR (processor.valueTreeState.getParameter ("DECAYS4")->getValue(), 0.2236068f, 1e-6f);
    EXPECT_NEAR (processor.valueTreeState.getParameter ("RELEASES7")->getValue(), 0.2236068f, 1e-6f);
}

TEST_F (ParameterLayout, IdsAreUnique)
{
    // A set drops duplicates, so one repeated ID would leave 638 entries.
    std::set<juce::String> ids;
    for (auto* p : processor.getParameters())
        ids.insert (dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID());
    EXPECT_EQ (ids.size(), 639u);
}

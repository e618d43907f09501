// The host's own state round trip: a state saved from one instance and given
// to a second one.

#include "HostTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    using Brevant::Host::HostedPlugin;

    struct Change
    {
        // The parameter's ID as setParameterText and findParameter take it.
        const char* id;
        // Must be spelled exactly as the parameter shows it, since the restored text is compared
        // character by character: "0.3000000" passes where "0.3" would not.
        const char* text;
    };

    // Switches, choices, integers and the skewed envelope times across several
    // sequences, including the first and last step of a row.
    const Change changes[] = {
        { "BYPASS", "On" },           { "SOFTCLIP", "On" },        { "MASTER_MIX", "0.63" },
        { "PREAMP", "0.21" },         { "SEQUENCE", "5" },         { "AMP_ROWS00", "Off" },
        { "AMP_ROWS01", "Off" },      { "AMP_ROWS317", "Off" },    { "AMP_ROWS731", "Off" },
        { "PAN_ROWS05", "-0.35" },    { "PAN_ROWS731", "1.00" },   { "REVERSE_MODES6", "On" },
        { "LOOP_MODES7", "On" },      { "RATES0", "0.50" },        { "RATES4", "0.13" },
        { "ATTACKS0", "0.3000000" },  { "ATTACKS7", "0.0004000" }, { "DECAYS5", "0.0125000" },
        { "RELEASES2", "0.8125000" }, { "RELEASES0", "1.0000000" }, { "SUSTAINS1", "0.60" },
        { "LENGTHS2", "12" },         { "LENGTHS0", "1" },          { "SYNCS3", "Dotted" },
        { "SYNCS1", "Free" },         { "FILTER_MODES4", "Highpass" }, { "FILTER_CUTOFFS3", "0.40" },
        { "PANAMOUNTS2", "0.10" },    { "INPUT", "0.40" },          { "OUTPUT", "0.90" },
        { "MIXS4", "0.25" },          { "SWING_MODES0", "Off" },    { "SWING_AMOUNTS0", "0.33" },
    };

    TEST (HostStateTest, StateFromOneInstanceRestoresEveryValueInAnother)
    {
        auto source = MolvHostTests::loadPlugin();
        auto target = MolvHostTests::loadPlugin();
        ASSERT_NE (source, nullptr);
        ASSERT_NE (target, nullptr);

        for (const auto& change : changes)
            MolvHostTests::setParameterText (*source, change.id, change.text);

        // The wrapper's own bypass travels in the same state block.
        auto& sourceParameters = source->getInstance().getParameters();
        // Set straight through the parameter list, where it is the last entry, and before the pump
        // below so that it reaches the processor along with the table's changes.
        HostedPlugin::setNormalisedValue (*sourceParameters.getLast(), 1.0f);

        // Has to run before the state is taken: the processor is stopped and gets the new values
        // only from the message loop's timer.
        MolvHostTests::applyParameterChanges();

        juce::MemoryBlock state;
        source->getInstance().getStateInformation (state);
        ASSERT_GT (state.getSize(), 0u);

        target->getInstance().setStateInformation (state.getData(), (int) state.getSize());
        MolvHostTests::applyParameterChanges();

        // Compares with the wanted texts rather than with the source. Had the source dropped a
        // change, both instances would agree on the old value, and the loop further down would not
        // notice.
        for (const auto& change : changes)
        {
            auto* restored = target->findParameter (change.id);
            ASSERT_NE (restored, nullptr) << change.id;
            EXPECT_EQ (restored->getText (restored->getValue(), 1024), change.text) << change.id;
        }

        auto& targetParameters = target->getInstance().getParameters();
        // Guards the loop below, which uses one index for both lists.
        ASSERT_EQ (targetParameters.size(), sourceParameters.size());

        // Covers the parameters the table leaves out too, so a restore that disturbs a neighbour
        // shows up. Normalised values may differ by float rounding, up to 0.000001, but the shown
        // texts must be identical.
        for (int i = 0; i < sourceParameters.size(); ++i)
        {
            auto* from = sourceParameters[i];
            auto* to = targetParameters[i];
            EXPECT_NEAR (to->getValue(), from->getValue(), 1.0e-6f) << "index " << i << ", " << from->getName (64);
            EXPECT_EQ (to->getText (to->getValue(), 1024), from->getText (from->getValue(), 1024)) << "index " << i;
        }
    }
}

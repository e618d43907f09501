/*
 * Feeds small XML state trees to StateRestorer and checks which value each parameter ends up with
 * when its ID is repeated, malformed or lacks a value. The table-driven test sends each tree down
 * two paths: completeState, whose returned tree is inspected, and replaceState, whose effect is
 * read back from the live parameters and from the state copied afterwards. The second test checks
 * that children without a parameter's ID survive completion. Each processor is built fresh, so no
 * case sees the values another one left.
 */
#include "core/StateRestorer.h"
#include "core/TemplateProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

// Restored trees that carry a parameter's ID more than once: the framework
// applies each such child in turn, so every one of them must be checked.
namespace
{
    float plain (TemplateProcessor& p, const juce::String& id)
    {
        return p.valueTreeState.getRawParameterValue (id)->load();
    }

    // The host-facing setter takes a normalised value, so the plain one goes through the
    // parameter's own range first.
    void set (TemplateProcessor& p, const juce::String& id, float plainValue)
    {
        auto* parameter = p.valueTreeState.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    // Counts direct children by ID whatever their element type, so an OTHER carrying a parameter's
    // ID counts too. A child without an ID reads as empty text and does not match.
    int childrenWithId (const juce::ValueTree& tree, const juce::String& id)
    {
        int n = 0;

        for (const auto& child : tree)
            n += child.getProperty ("id").toString() == id ? 1 : 0;

        return n;
    }

    // Attributes read from XML become text properties, so "nan" and "-inf" reach the restorer as
    // strings and not as numbers.
    juce::ValueTree treeFromXml (const juce::String& children)
    {
        return juce::ValueTree::fromXml ("<valuetree>" + children + "</valuetree>");
    }

    struct Case
    {
        const char* name;
        const char* children;
        float expected;   // RATES0 afterwards; it is 0.31 before
    };

    // In the last case the valueless element comes later and wins with 0.75, the value a fresh
    // processor holds, and not with the 0.42 before it or the current 0.31.
    const Case cases[] {
        { "valid, then not a number",       R"(<PARAM id="RATES0" value="0.42"/><PARAM id="RATES0" value="nan"/>)",  0.42f },
        { "not a number, then valid",       R"(<PARAM id="RATES0" value="nan"/><PARAM id="RATES0" value="0.42"/>)",  0.42f },
        { "valid, then infinite",           R"(<PARAM id="RATES0" value="0.42"/><PARAM id="RATES0" value="-inf"/>)", 0.42f },
        { "two valid: the later one",       R"(<PARAM id="RATES0" value="0.42"/><PARAM id="RATES0" value="0.57"/>)", 0.57f },
        { "none valid: the current value",  R"(<PARAM id="RATES0" value="nan"/><PARAM id="RATES0" value="inf"/>)",   0.31f },
        { "valid, then another element",    R"(<PARAM id="RATES0" value="0.42"/><OTHER id="RATES0" value="nan"/>)",  0.42f },
        { "another element, then valid",    R"(<OTHER id="RATES0" value="0.9"/><PARAM id="RATES0" value="0.42"/>)",  0.42f },
        { "valid, then one without value",  R"(<PARAM id="RATES0" value="0.42"/><PARAM id="RATES0"/>)",              0.75f },
    };
}

TEST (StateRestorer, EveryElementForAnIdIsCheckedAndOneStays)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TemplateProcessor processor;
        // 0.31 differs from the fresh value 0.75 and from every number in the table, so a kept
        // current value can't be mistaken for another outcome.
        set (processor, "RATES0", 0.31f);

        const auto tree = treeFromXml (juce::String (c.children) + R"(<PARAM id="MIXS0" value="0.2"/>)");
        const auto completed = StateRestorer::completeState (processor.valueTreeState, tree);
        EXPECT_EQ (childrenWithId (completed, "RATES0"), 1);
        EXPECT_EQ (completed.getChildWithProperty ("id", "RATES0").getType().toString(), "PARAM");

        // The raw tree goes in here, not the completed one, so replaceState has to cope with the
        // repeated elements itself.
        StateRestorer::replaceState (processor.valueTreeState, tree);
        EXPECT_FLOAT_EQ (plain (processor, "RATES0"), c.expected);
        EXPECT_FLOAT_EQ (plain (processor, "MIXS0"), 0.2f);

        // The state saved next holds one element per parameter, each a number.
        const auto saved = processor.valueTreeState.copyState();
        EXPECT_EQ (childrenWithId (saved, "RATES0"), 1);
        // Equal counts also rule out leftovers: an extra OTHER element in the saved state would
        // make the number of children too large.
        EXPECT_EQ (saved.getNumChildren(), processor.getParameters().size());

        for (const auto& child : saved)
            ASSERT_TRUE (std::isfinite ((double) child.getProperty ("value"))) << child.getProperty ("id").toString();
    }
}

// Children that carry no parameter's ID are the tree's own business.
TEST (StateRestorer, OtherChildrenStayAsTheyAre)
{
    TemplateProcessor processor;
    const auto tree = treeFromXml (R"(<lastSize width="900" height="450"/><PARAM id="RATES0" value="nan"/>)"
                                   R"(<preset_state CurrentPreset="Lead"/><note id="not a parameter"/>)");

    // Nothing was set beforehand, so the current value that replaces the "nan" is the fresh 0.75.
    const auto completed = StateRestorer::completeState (processor.valueTreeState, tree);
    EXPECT_TRUE (completed.getChildWithName ("lastSize").isValid());
    EXPECT_EQ (completed.getChildWithName ("preset_state")["CurrentPreset"].toString(), "Lead");
    EXPECT_TRUE (completed.getChildWithName ("note").isValid());

    // The element without a usable value keeps its place and takes the current value.
    EXPECT_EQ (completed.getChild (1)["id"].toString(), "RATES0");
    EXPECT_FLOAT_EQ ((float) completed.getChild (1)["value"], 0.75f);
}

// The A/B-test variables: all 93 exist once, and lookups fall back as the game expects.
#include <gtest/gtest.h>

#include <set>

#include "data/config/ABVariables.h"
#include "engine/core/Log.h"

namespace {

TEST(ABVariablesTest, All93ExistOnceAndAreRegisteredByName) {
    const auto& all = ABVariables::All();
    EXPECT_EQ(all.size(), 93u);
    std::set<std::string> names;
    for (const auto* variable : all) {
        // insert() reports false for a name already in the set. The look-up on the next line must
        // give back this very object, not merely a variable with an equal name.
        EXPECT_TRUE(names.insert(variable->Name).second) << variable->Name;
        EXPECT_EQ(ABVariables::find(variable->Name), variable) << variable->Name;
    }
    // Pins the order of the list at its first, seventeenth (index 16) and last entry, so an entry
    // that is moved or inserted before these shows up here.
    EXPECT_EQ(all.front()->Name, "CoinWeights.Blue.Initial");
    EXPECT_EQ(all[16]->Name, "CoinWeights.Blue.Max");
    EXPECT_EQ(all.back()->Name, "ImpulseMechanics.ImpulseSaveSystemType");
}

TEST(ABVariablesTest, LookupsByNameAndType) {
    EXPECT_EQ(ABVariables::get_float("CoinWeights.Blue.Initial"), 50.0f);
    EXPECT_EQ(ABVariables::get_float("CoinWeights.Dollar.Max"), 50.0f);
    EXPECT_EQ(ABVariables::get_float("CoinWeights.InstantBoostFrost.Max"), 500.0f);
    EXPECT_EQ(ABVariables::get_float("coinWeights.Blue.Initial"), 0.0f);  // names compare exactly
    EXPECT_EQ(ABVariables::get_int("MysteryBox.Weights.PremiumCurrency"), 20);
    EXPECT_EQ(ABVariables::get_int("MysteryBox.Amounts.CraftingEventKeys"), 5);
    // The look-ups are typed: a name held by a variable of another type counts as not found and
    // gives the caller's fallback. The same rule gives "fallback" for the text look-up of
    // CoinThreshold below, which is an int of 1000000, and {1.0f} for the int array read as
    // floats.
    EXPECT_EQ(ABVariables::get_float("MysteryBox.Weights.PremiumCurrency", 7.0f),
              7.0f);  // an int, not a float
    EXPECT_EQ(ABVariables::get_int("No.Such.Variable", 9), 9);
    EXPECT_FALSE(ABVariables::get_bool("Toast.GlobalMinLevel"));
    EXPECT_TRUE(ABVariables::get_bool("Toast.GlobalShowConfirmation"));
    EXPECT_EQ(ABVariables::get_string("BoostDialogSystem.SaleDuration.EndDate", "x"), "2016-09-30T23:59:59");
    EXPECT_EQ(ABVariables::get_string("GameBalance.CoinThreshold", "fallback"), "fallback");
    EXPECT_EQ(ABVariables::get_int("GameBalance.CoinThreshold"), 1000000);
    EXPECT_EQ(ABVariables::get_int_array("Regen.MachineOne.CoinRegenLimit", {}).size(), 13u);
    EXPECT_EQ(ABVariables::get_float_array("Regen.MachineOne.CoinRegenLimit", {1.0f}),
              (std::vector<float>{1.0f}));
}

TEST(ABVariablesTest, DefaultsAndBounds) {
    EXPECT_EQ(ABVariables::MYSTERY_BOX_UNLOCK_LEVEL.Value(), 0);  // its default lies below its own bound
    EXPECT_EQ(ABVariables::FIXED_DELTA_TIME.Value(), 0.027f);
    EXPECT_EQ(ABVariables::GAME_BALANCE_COIN_TRANSFORM_Z_LOWER_BOUND.Value(), -2.0f);
    EXPECT_EQ(ABVariables::PREMIUM_CURRENCY_COST_ANY_PRIZE_BASE.Value(), 2);
    EXPECT_FALSE(ABVariables::IsImpulseSaveEnabled());
    EXPECT_EQ(ABVariables::FTUE_SPECIAL_COIN_SCRIPT.Value().substr(0, 16), "Teal,0.00,-1.9,R");

    const auto& regen = ABVariables::BONUS_COIN_REGEN_LIMIT_ONE.Value();
    // Asserted before the element access below, which a shorter list would not allow.
    ASSERT_EQ(regen.size(), 13u);
    EXPECT_EQ(regen[1], 42);
    EXPECT_EQ(ABVariables::BONUS_COIN_REGEN_LIMIT_ONE.UnparsedValue(),
              "40,42,43,44,45,46,47,48,49,50,51,52,53");
}

TEST(ABVariableTest, AValueOutsideItsBoundsGivesTheDefault) {
    // The arguments after the name are the default, the lower bound and the upper bound.
    ABVariableInt variable("Test.Bounded", 5, 1, 10);
    EXPECT_EQ(variable.Value(), 5);
    variable.set_DefaultValue(20);
    // Called by hand so that the variable works out its value again from the new default.
    variable.var_value_changed_listener();
    EXPECT_EQ(variable.Value(), 20);  // out of bounds gives the default, never a clamped value
    // The default of -3 lies below the lower bound of -2 and is still what Value() gives. No upper
    // bound is passed, which ToString() shows as None.
    ABVariableFloat low("Test.Low", -3.0f, -2.0f);
    EXPECT_EQ(low.Value(), -3.0f);
    EXPECT_NE(low.ToString().find("\nMin Value: -2\nMax Value: None"), std::string::npos);
}

TEST(ABVariableTest, ARepeatedNameIsRefusedAndLeavesWithItsVariable) {
    engine::LogCapture log;
    {
        ABVariableBool first("Test.Twice", true);
        ABVariableBool second("Test.Twice", false);
        // The first variable keeps the name. The second one still exists as an object, but the
        // registry does not point to it, and its refusal is logged once.
        EXPECT_EQ(ABVariables::find("Test.Twice"), &first);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Test.Twice"), 1);
    }
    // Both variables were destroyed at the end of the block, so the registry must no longer hold a
    // pointer to either.
    EXPECT_EQ(ABVariables::find("Test.Twice"), nullptr);
}

TEST(ABVariableTest, AnOverrideKeepsTheCachedValue) {
    ABVariableString variable("Test.Override", "a");
    EXPECT_EQ(variable.Value(), "a");
    variable.set_OverrideEnabled(true);
    variable.set_DefaultValue("b");
    variable.var_value_changed_listener();
    // While the override is on, the listener leaves the held value alone, so the new default "b"
    // does not come through.
    EXPECT_EQ(variable.Value(), "a");
    int changes = 0;
    variable.AddOnValueChanged([&changes] { ++changes; });
    variable.var_value_changed_listener();
    // Observers are told even though the value stayed "a". The count is 1 because the earlier
    // listener call came before this observer was added.
    EXPECT_EQ(changes, 1);
}

TEST(ABVariableTest, ArraysParseFromTheirDefaultText) {
    ABVariableArrayInt ints("Test.Ints", {1, 2, 3});
    EXPECT_EQ(ints.Value(), (std::vector<int>{1, 2, 3}));
    ABVariableArrayString words("Test.Words", {"x", "y"});
    // The default is passed as a list but can be read back as comma-joined text, the form that
    // Value() parses.
    EXPECT_EQ(words.UnparsedDefaultValue(), "x,y");
    // Variables made in a test join the same registry as the game's own, so they can be looked up
    // by name while they live.
    EXPECT_EQ(ABVariables::get_string_array("Test.Words", {}), (std::vector<std::string>{"x", "y"}));
}

}  // namespace

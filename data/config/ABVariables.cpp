/*
 * Defines the game's tunable A/B variables with their text keys and defaults, and looks them up by
 * name and type. Constructing each object enters it in the registry, so the definition alone makes
 * a key findable; All lists the same objects in the order of definition. The get functions search
 * the registry, check the variable's type and answer with its value or the caller's fallback.
 * Lookups made by static initialisers of other source files may run before these objects exist and
 * then get the fallback.
 */
#include "data/config/ABVariables.h"

#include <algorithm>
#include <cctype>

// Defined in one translation unit, so they are created in this order.
ABVariableFloat ABVariables::COIN_WEIGHT_BLUE_INITIAL("CoinWeights.Blue.Initial", 50.0f);
// The dollar coin starts at half the weight of the other coins, 25 against 50. Its maximum further
// down is 50 against their 500, so it can double where the others can grow tenfold.
ABVariableFloat ABVariables::COIN_WEIGHT_DOLLAR_INITIAL("CoinWeights.Dollar.Initial", 25.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_GIFT_INITIAL("CoinWeights.Gift.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_RED_INITIAL("CoinWeights.Red.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SILVER_INITIAL("CoinWeights.Silver.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SILVER_BURST_INITIAL("CoinWeights.SilverBurst.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_WALL_INITIAL("CoinWeights.Wall.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_XP_INITIAL("CoinWeights.XP.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SCRATCH_OFF_INITIAL("CoinWeights.ScratchOff.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_QUEST_INITIAL("CoinWeights.Quest.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_WHEEL_INITIAL("CoinWeights.Wheel.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_GHOST_INITIAL("CoinWeights.Ghost.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_MOON_INITIAL("CoinWeights.Moon.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SLOTS_INITIAL("CoinWeights.Slots.Initial", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_CHIP_STACK_INITIAL("CoinWeights.ChipStack.Initial", 50.0f);
// The key says InstantBoostFrost while the constant says FROST_COIN. Lookups by name match the key
// alone, here and in the matching maximum, so renaming the constant does not affect them but
// changing the text does.
ABVariableFloat ABVariables::COIN_WEIGHT_FROST_COIN_INITIAL("CoinWeights.InstantBoostFrost.Initial", 50.0f);
// The maximums are separate variables from the initial weights, and nothing in their definitions
// ties a pair together: an initial weight above its maximum is refused by neither. They have no
// bounds of their own, so the cached number is returned as it stands, also when it is negative.
ABVariableFloat ABVariables::COIN_WEIGHT_BLUE_MAX("CoinWeights.Blue.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_DOLLAR_MAX("CoinWeights.Dollar.Max", 50.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_GIFT_MAX("CoinWeights.Gift.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_RED_MAX("CoinWeights.Red.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SILVER_MAX("CoinWeights.Silver.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SILVER_BURST_MAX("CoinWeights.SilverBurst.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_WALL_MAX("CoinWeights.Wall.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_XP_MAX("CoinWeights.XP.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SCRATCH_OFF_MAX("CoinWeights.ScratchOff.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_QUEST_MAX("CoinWeights.Quest.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_WHEEL_MAX("CoinWeights.Wheel.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_GHOST_MAX("CoinWeights.Ghost.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_MOON_MAX("CoinWeights.Moon.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_SLOTS_MAX("CoinWeights.Slots.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_CHIP_STACK_MAX("CoinWeights.ChipStack.Max", 500.0f);
ABVariableFloat ABVariables::COIN_WEIGHT_FROST_COIN_MAX("CoinWeights.InstantBoostFrost.Max", 500.0f);
// An int variable, so get_int finds it; get_float with the same key returns its fallback.
ABVariableInt ABVariables::GAME_BALANCE_COIN_THRESHOLD("GameBalance.CoinThreshold", 1000000);
// The arguments after the name are default, minimum and maximum. Default and minimum are both -2,
// so -1.5 is kept, while -2.5 and 0.5 both give -2: a number above the maximum also falls to the
// default, not to 0.
ABVariableFloat ABVariables::GAME_BALANCE_COIN_TRANSFORM_Z_LOWER_BOUND("GameBalance.CoinTransformZLowerBound",
                                                                       -2.0f, -2.0f, 0.0f);
// Like the three weight keys below, this key has no dotted group. The registry compares the whole
// text, so the dots in other keys carry no meaning for a lookup.
ABVariableBool ABVariables::SPECIAL_COIN_RUBBERBANDING_ENABLED("SpecialCoinRubberbandingEnabled", false);
ABVariableFloat ABVariables::COIN_WEIGHT_REDUCTION_FACTOR("CoinWeightReductionFactor", 2.0f);
// Handed out as written, 0.1; Value does no scaling, so the reader has to know which unit the
// number is in.
ABVariableFloat ABVariables::COIN_WEIGHT_INCREASE_PERCENT("CoinWeightIncreasePercent", 0.1f);
ABVariableFloat ABVariables::COIN_WEIGHT_INCREASE_CONSTANT("CoinWeightIncreaseConstant", 5.0f);
ABVariableBool ABVariables::GAME_BALANCE_COIN_WALL_RULES("GameBalance.CoinWallRules", false);
// The key speaks of FortuneWheel, the constant of SPIN_WHEEL; a lookup by name needs the key.
ABVariableInt ABVariables::SPIN_WHEEL_UNLOCK_LEVEL("FortuneWheel.UnlockLevel", 6);
// The last argument is a minimum of 0, so a negative index gives 0. There is no maximum, so code
// that uses the index must compare it with the number of layouts itself.
ABVariableInt ABVariables::STARTING_LAYOUT_INDEX("StartingLayoutIndex", 0, 0);
ABVariableBool ABVariables::BOOST_SALE_ENABLED("BoostDialogSystem.SaleEnabled", false);
// Only a lower bound is set: -0.1 gives the default 0.5, exactly 0 is accepted, and 1.5 is
// returned unchanged.
ABVariableFloat ABVariables::BOOST_SALE_PERCENTAGE_VALUE("BoostDialogSystem.SalePercentage", 0.5f, 0.0f);
// The start and the end of the sale are plain text, without a zone suffix. The variable classes
// neither parse nor compare them, so a badly formed date is returned as it is, and an end before
// the start goes unnoticed at this level.
ABVariableString ABVariables::BOOST_SALE_START_DATE("BoostDialogSystem.SaleDuration.StartDate",
                                                    "2016-09-01T00:00:00");
ABVariableString ABVariables::BOOST_SALE_END_DATE("BoostDialogSystem.SaleDuration.EndDate",
                                                  "2016-09-30T23:59:59");
ABVariableBool ABVariables::TOAST_GLOBAL_SHOW_CONFIRMATION("Toast.GlobalShowConfirmation", true);
// The default lies inside its range of 0.021 to 0.029. A step of 0.05 is answered with 0.027 and
// not with the nearest bound, so a number out of range has the same effect as no change at all.
ABVariableFloat ABVariables::FIXED_DELTA_TIME("Physics.FixedTimeStep", 0.027f, 0.021f, 0.029f);
ABVariableInt ABVariables::TOAST_GLOBAL_MIN_LEVEL("Toast.GlobalMinLevel", 2);
// The key ends in Sec where the constant does not, here and in the cooldown below. Both are whole
// numbers without bounds, so a negative one is returned unchanged.
ABVariableInt ABVariables::TOAST_GLOBAL_DELAY_AFTER_APP_START("Toast.GlobalDelayAfterAppStartSec", 30);
ABVariableInt ABVariables::TOAST_GLOBAL_COOLDOWN("Toast.GlobalCooldownSec", 5);
// Thirteen entries, held as the text "40,42,43,..." until Value parses them. The first step is 2
// and the later ones are 1: from index 1 on, an entry is 41 plus its index, but index 0 holds 40.
ABVariableArrayInt ABVariables::BONUS_COIN_REGEN_LIMIT_ONE("Regen.MachineOne.CoinRegenLimit",
                                                           std::vector<int>{40, 42, 43, 44, 45, 46, 47, 48,
                                                                            49, 50, 51, 52, 53});
// Also thirteen entries, each twice its index, from 0 to 24. The variable hands out the whole
// vector and checks no index, so code that picks an entry has to stay below the size, and a
// shorter list lowers that limit.
ABVariableArrayInt ABVariables::BONUS_COIN_REGEN_LIMIT_TWO("Regen.MachineTwo.CoinRegenLimit",
                                                           std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18,
                                                                            20, 22, 24});
// The default 0 lies below the minimum 1. Value finds 0 too small and answers with the default,
// which is 0 again, so the variable reads 0 while the default stands. A cached number of 1 or more
// is returned as it is.
ABVariableInt ABVariables::MYSTERY_BOX_UNLOCK_LEVEL("MysteryBox.Other.UnlockLevel", 0, 1);
// With a minimum of 1 the limit cannot be read as zero: a cached 0 gives 3.
ABVariableInt ABVariables::MYSTERY_BOX_COLLECTION_LIMIT("MysteryBox.Other.CollectionLimit", 3, 1);
// A cached 0.5 gives 24, not 1, so a number that is too small lengthens the time instead of being
// trimmed to the bound.
ABVariableFloat ABVariables::MYSTERY_BOX_RESET_TIMEHOURS("MysteryBox.Other.ResetTimeHours", 24.0f, 1.0f);
// The default weights of this group add up to 110 (20 + 20 + nine times 4 + 8 + 26), so a single
// weight is not a share out of 100. The minimum of 0 allows a zero weight; a negative one falls
// back to that variable's own default, so -1 gives 20 here but 4 for the coin wall.
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_PREMIUM_CURRENCY("MysteryBox.Weights.PremiumCurrency", 20, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_PRIMARY_CURRENCY("MysteryBox.Weights.PrimaryCurrency", 20, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_COIN_WALL("MysteryBox.Weights.CoinWall", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_GIANT_COIN("MysteryBox.Weights.GiantCoin", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_COIN_SHOWER("MysteryBox.Weights.CoinShower", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_GIFT_COIN("MysteryBox.Weights.GiftCoin", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_SILVER_BURST("MysteryBox.Weights.SilverBurst", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_FULL_MOON("MysteryBox.Weights.FullMoon", 4, 0);
// WHEEL_SPINS in the constant is WheelTokens in the key, both for this weight and for the amount
// further down.
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_WHEEL_SPINS("MysteryBox.Weights.WheelTokens", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_QUEST_TOKENS("MysteryBox.Weights.QuestTokens", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_FROST_COINS("MysteryBox.Weights.FrostCoins", 4, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_CRAFTING_KEYS("MysteryBox.Weights.CraftingKeys", 8, 0);
ABVariableInt ABVariables::MYSTERY_BOX_WEIGHTS_CRAFTING_EVENT_KEYS("MysteryBox.Weights.CraftingEventKeys", 26,
                                                                   0);
// The amounts use the same key endings as the weights, one for one, so a weight and its amount can
// be matched by the last part of the key. They are still separate variables: changing one leaves
// the other as it is, and a new entry needs a definition in both groups.
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_PREMIUM_CURRENCY("MysteryBox.Amounts.PremiumCurrency", 3, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_PRIMARY_CURRENCY("MysteryBox.Amounts.PrimaryCurrency", 10, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_COIN_WALL("MysteryBox.Amounts.CoinWall", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_GIANT_COIN("MysteryBox.Amounts.GiantCoin", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_COIN_SHOWER("MysteryBox.Amounts.CoinShower", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_GIFT_COIN("MysteryBox.Amounts.GiftCoin", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_SILVER_BURST("MysteryBox.Amounts.SilverBurst", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_FULL_MOON("MysteryBox.Amounts.FullMoon", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_WHEEL_SPINS("MysteryBox.Amounts.WheelTokens", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_QUEST_TOKENS("MysteryBox.Amounts.QuestTokens", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_FROST_COINS("MysteryBox.Amounts.FrostCoins", 1, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_CRAFTING_KEYS("MysteryBox.Amounts.CraftingKeys", 5, 0);
ABVariableInt ABVariables::MYSTERY_BOX_AMOUNTS_CRAFTING_EVENT_KEYS("MysteryBox.Amounts.CraftingEventKeys", 5,
                                                                   0);
// The costs in this group have a lower bound above zero, so neither zero nor a negative number
// makes an item free: 0 gives the default, here 5.
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_COIN_SHOWER("PremiumCurrency.Cost.BonusItem.CoinShower", 5,
                                                             1);
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_COIN_WALL("PremiumCurrency.Cost.BonusItem.CoinWall", 3, 1);
// The one cost with a minimum of 2, equal to its default, so 1 gives 2 and the price that is read
// cannot drop below that.
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_ANY_PRIZE_BASE("PremiumCurrency.Cost.MiscItem.AnyPrize.Base",
                                                                2, 2);
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_GIANT_COIN("PremiumCurrency.Cost.BonusItem.GiantCoin", 5, 1);
// The key group is MiscItem here and for the impulse spawn and any-prize costs, but BonusItem for
// the others; a key with the wrong group is simply not found.
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_IMPULSE_SAVE("PremiumCurrency.Cost.MiscItem.ImpulseSave", 3,
                                                              1);
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_IMPULSE_SPAWN("PremiumCurrency.Cost.MiscItem.ImpulseSpawn",
                                                               3, 1);
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_PRIZE_BOX("PremiumCurrency.Cost.BonusItem.PrizeBox", 5, 1);
ABVariableInt ABVariables::PREMIUM_CURRENCY_COST_FREE_COIN("PremiumCurrency.Cost.BonusItem.FreeCoin", 3, 1);
ABVariableBool ABVariables::PRIZELINE_FTUE_ENABLED("Prizes.Prizelines.FTUE.Enabled", false);
ABVariableString ABVariables::FTUE_PRIZE_SCRIPT("FTUESpawnSystem.PrizeScript", "Watch.Red");
// One string, joined by the compiler from four literals. The first three end in a comma; without
// it the last number of a line would run into the next name. The text reads as twenty groups of
// three, a name and two numbers, such as Teal, 0.00, -1.9. Despite the commas this is a string
// variable: get_string returns it whole, and get_string_array does not find it.
ABVariableString ABVariables::FTUE_SPECIAL_COIN_SCRIPT(
    "FTUESpawnSystem.SpecialCoinScript",
    "Teal,0.00,-1.9,Red,-0.25,-1.00,Silver,0.00,0.00,Blue,-0.85,-1.00,Silver,0.00,-1.00,Blue,0.25,-1.00,"
    "Dollar,0.00,0.30,Silver,-0.25,-0.50,Red,0.25,-1.90,Blue,0.00,-1.00,Silver,0.25,-0.50,Silver,-0.75,-0.25,"
    "Blue,0.50,-0.29,Teal,-0.65,-0.29,Dollar,0.65,0.00,Red,0.75,-0.20,Silver,-0.75,-1.50,Silver,0.65,-1.75,"
    "Silver,0.25,-0.29,Silver,-0.50,-0.50");
// Decides the answer of IsImpulseSaveEnabled, which is false for this default.
ABVariableString ABVariables::IMPULSE_SAVE_SYSTEM_TYPE("ImpulseMechanics.ImpulseSaveSystemType", "disabled");

// Built at the first call and shared afterwards. It holds addresses and not values, so a later
// change of a variable shows through it. The list is kept by hand: a new variable can be found by
// name as soon as it is defined, but appears here only once its address is added.
const std::vector<const ABVariableBase*>& ABVariables::All() {
    static const std::vector<const ABVariableBase*> all = {&COIN_WEIGHT_BLUE_INITIAL,
                                                           &COIN_WEIGHT_DOLLAR_INITIAL,
                                                           &COIN_WEIGHT_GIFT_INITIAL,
                                                           &COIN_WEIGHT_RED_INITIAL,
                                                           &COIN_WEIGHT_SILVER_INITIAL,
                                                           &COIN_WEIGHT_SILVER_BURST_INITIAL,
                                                           &COIN_WEIGHT_WALL_INITIAL,
                                                           &COIN_WEIGHT_XP_INITIAL,
                                                           &COIN_WEIGHT_SCRATCH_OFF_INITIAL,
                                                           &COIN_WEIGHT_QUEST_INITIAL,
                                                           &COIN_WEIGHT_WHEEL_INITIAL,
                                                           &COIN_WEIGHT_GHOST_INITIAL,
                                                           &COIN_WEIGHT_MOON_INITIAL,
                                                           &COIN_WEIGHT_SLOTS_INITIAL,
                                                           &COIN_WEIGHT_CHIP_STACK_INITIAL,
                                                           &COIN_WEIGHT_FROST_COIN_INITIAL,
                                                           &COIN_WEIGHT_BLUE_MAX,
                                                           &COIN_WEIGHT_DOLLAR_MAX,
                                                           &COIN_WEIGHT_GIFT_MAX,
                                                           &COIN_WEIGHT_RED_MAX,
                                                           &COIN_WEIGHT_SILVER_MAX,
                                                           &COIN_WEIGHT_SILVER_BURST_MAX,
                                                           &COIN_WEIGHT_WALL_MAX,
                                                           &COIN_WEIGHT_XP_MAX,
                                                           &COIN_WEIGHT_SCRATCH_OFF_MAX,
                                                           &COIN_WEIGHT_QUEST_MAX,
                                                           &COIN_WEIGHT_WHEEL_MAX,
                                                           &COIN_WEIGHT_GHOST_MAX,
                                                           &COIN_WEIGHT_MOON_MAX,
                                                           &COIN_WEIGHT_SLOTS_MAX,
                                                           &COIN_WEIGHT_CHIP_STACK_MAX,
                                                           &COIN_WEIGHT_FROST_COIN_MAX,
                                                           &GAME_BALANCE_COIN_THRESHOLD,
                                                           &GAME_BALANCE_COIN_TRANSFORM_Z_LOWER_BOUND,
                                                           &SPECIAL_COIN_RUBBERBANDING_ENABLED,
                                                           &COIN_WEIGHT_REDUCTION_FACTOR,
                                                           &COIN_WEIGHT_INCREASE_PERCENT,
                                                           &COIN_WEIGHT_INCREASE_CONSTANT,
                                                           &GAME_BALANCE_COIN_WALL_RULES,
                                                           &SPIN_WHEEL_UNLOCK_LEVEL,
                                                           &STARTING_LAYOUT_INDEX,
                                                           &BOOST_SALE_ENABLED,
                                                           &BOOST_SALE_PERCENTAGE_VALUE,
                                                           &BOOST_SALE_START_DATE,
                                                           &BOOST_SALE_END_DATE,
                                                           &TOAST_GLOBAL_SHOW_CONFIRMATION,
                                                           &FIXED_DELTA_TIME,
                                                           &TOAST_GLOBAL_MIN_LEVEL,
                                                           &TOAST_GLOBAL_DELAY_AFTER_APP_START,
                                                           &TOAST_GLOBAL_COOLDOWN,
                                                           &BONUS_COIN_REGEN_LIMIT_ONE,
                                                           &BONUS_COIN_REGEN_LIMIT_TWO,
                                                           &MYSTERY_BOX_UNLOCK_LEVEL,
                                                           &MYSTERY_BOX_COLLECTION_LIMIT,
                                                           &MYSTERY_BOX_RESET_TIMEHOURS,
                                                           &MYSTERY_BOX_WEIGHTS_PREMIUM_CURRENCY,
                                                           &MYSTERY_BOX_WEIGHTS_PRIMARY_CURRENCY,
                                                           &MYSTERY_BOX_WEIGHTS_COIN_WALL,
                                                           &MYSTERY_BOX_WEIGHTS_GIANT_COIN,
                                                           &MYSTERY_BOX_WEIGHTS_COIN_SHOWER,
                                                           &MYSTERY_BOX_WEIGHTS_GIFT_COIN,
                                                           &MYSTERY_BOX_WEIGHTS_SILVER_BURST,
                                                           &MYSTERY_BOX_WEIGHTS_FULL_MOON,
                                                           &MYSTERY_BOX_WEIGHTS_WHEEL_SPINS,
                                                           &MYSTERY_BOX_WEIGHTS_QUEST_TOKENS,
                                                           &MYSTERY_BOX_WEIGHTS_FROST_COINS,
                                                           &MYSTERY_BOX_WEIGHTS_CRAFTING_KEYS,
                                                           &MYSTERY_BOX_WEIGHTS_CRAFTING_EVENT_KEYS,
                                                           &MYSTERY_BOX_AMOUNTS_PREMIUM_CURRENCY,
                                                           &MYSTERY_BOX_AMOUNTS_PRIMARY_CURRENCY,
                                                           &MYSTERY_BOX_AMOUNTS_COIN_WALL,
                                                           &MYSTERY_BOX_AMOUNTS_GIANT_COIN,
                                                           &MYSTERY_BOX_AMOUNTS_COIN_SHOWER,
                                                           &MYSTERY_BOX_AMOUNTS_GIFT_COIN,
                                                           &MYSTERY_BOX_AMOUNTS_SILVER_BURST,
                                                           &MYSTERY_BOX_AMOUNTS_FULL_MOON,
                                                           &MYSTERY_BOX_AMOUNTS_WHEEL_SPINS,
                                                           &MYSTERY_BOX_AMOUNTS_QUEST_TOKENS,
                                                           &MYSTERY_BOX_AMOUNTS_FROST_COINS,
                                                           &MYSTERY_BOX_AMOUNTS_CRAFTING_KEYS,
                                                           &MYSTERY_BOX_AMOUNTS_CRAFTING_EVENT_KEYS,
                                                           &PREMIUM_CURRENCY_COST_COIN_SHOWER,
                                                           &PREMIUM_CURRENCY_COST_COIN_WALL,
                                                           &PREMIUM_CURRENCY_COST_ANY_PRIZE_BASE,
                                                           &PREMIUM_CURRENCY_COST_GIANT_COIN,
                                                           &PREMIUM_CURRENCY_COST_IMPULSE_SAVE,
                                                           &PREMIUM_CURRENCY_COST_IMPULSE_SPAWN,
                                                           &PREMIUM_CURRENCY_COST_PRIZE_BOX,
                                                           &PREMIUM_CURRENCY_COST_FREE_COIN,
                                                           &PRIZELINE_FTUE_ENABLED,
                                                           &FTUE_PRIZE_SCRIPT,
                                                           &FTUE_SPECIAL_COIN_SCRIPT,
                                                           &IMPULSE_SAVE_SYSTEM_TYPE};
    return all;
}

namespace {

// The cast covers two cases with one null: an unknown name, for which find gives null, and a
// variable of another kind. CoinWeights.Blue.Initial asked for through get_int therefore gives the
// fallback and not 50. Value is virtual, so the bounds of a number variable apply to the answer,
// while the fallback is returned unchecked.
template <class Variable, class Fallback>
auto ValueOr(std::string_view name, Fallback fallback) {
    auto* variable = dynamic_cast<Variable*>(ABVariables::find(name));
    return variable ? variable->Value() : fallback;
}

}  // namespace

// The pointer refers to the registered object itself, so the caller must not delete it.
ABVariableBase* ABVariables::find(std::string_view name) {
    return ABVariableBase::find(name);
}

// Without a fallback a missing variable reads as false, just like one that holds false; use find
// where the difference matters.
bool ABVariables::get_bool(std::string_view name, std::optional<bool> fallback) {
    return ValueOr<ABVariableBool>(name, fallback.value_or(false));
}

// The fallback stands in for a missing variable, not for a zero: StartingLayoutIndex with fallback
// 3 gives 0.
int ABVariables::get_int(std::string_view name, std::optional<int> fallback) {
    return ValueOr<ABVariableInt>(name, fallback.value_or(0));
}

// No number is converted between types: FortuneWheel.UnlockLevel is an int, so asking for it here
// with fallback 1.5 gives 1.5 and not 6.
float ABVariables::get_float(std::string_view name, std::optional<float> fallback) {
    return ValueOr<ABVariableFloat>(name, fallback.value_or(0.0f));
}

// Returns a copy, so the caller may change the text without touching the variable.
std::string ABVariables::get_string(std::string_view name, std::string fallback) {
    return ValueOr<ABVariableString>(name, std::move(fallback));
}

// The variables defined above include no string array, so for their keys the answer is the
// fallback; an array registered elsewhere under its own name would be found.
std::vector<std::string> ABVariables::get_string_array(std::string_view name,
                                                       std::vector<std::string> fallback) {
    auto* variable = dynamic_cast<ABVariableArrayString*>(find(name));
    return variable ? variable->Value() : fallback;
}

// Finds the two regen limits: Regen.MachineTwo.CoinRegenLimit gives 0, 2, 4 and so on up to 24.
// The first read parses the text, and later ones copy the cached vector until a change is
// signalled.
std::vector<int> ABVariables::get_int_array(std::string_view name, std::vector<int> fallback) {
    auto* variable = dynamic_cast<ABVariableArrayInt*>(find(name));
    return variable ? variable->Value() : fallback;
}

// The element type has to match as well: the int lists above give the fallback here, with no
// conversion of their elements.
std::vector<float> ABVariables::get_float_array(std::string_view name, std::vector<float> fallback) {
    auto* variable = dynamic_cast<ABVariableArrayFloat*>(find(name));
    return variable ? variable->Value() : fallback;
}

std::vector<bool> ABVariables::get_bool_array(std::string_view name, std::vector<bool> fallback) {
    auto* variable = dynamic_cast<ABVariableArrayBool*>(find(name));
    // Value gives a reference into the variable's cache, and returning by value copies it, so a
    // later parse does not alter the caller's vector.
    return variable ? variable->Value() : fallback;
}

// Accepts a single word, compared after white space is dropped and letters are lowered: " Quarro
// Dollar " counts as enabled, while "disabled", an empty text or another word does not.
bool ABVariables::IsImpulseSaveEnabled() {
    std::string text;
    // Value returns a temporary string, which the loop keeps alive until it ends. The casts to
    // unsigned char are needed because isspace and tolower are undefined for negative char values,
    // which bytes outside ASCII can be.
    for (char c : IMPULSE_SAVE_SYSTEM_TYPE.Value())
        if (!std::isspace(static_cast<unsigned char>(c)))
            text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return text == "quarrodollar";
}

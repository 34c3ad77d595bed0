/*
 * Gives the game one static registry of tunable values, reached either directly through a typed
 * member or by name through find() and the typed getters. The members are non-inline statics, so
 * each declaration here needs one matching definition in a source file, and the order of those
 * definitions within that file sets the creation order, not the order of the lines below. All()
 * presents the same objects as base pointers for code that walks the whole set. The objects are
 * shared and not const, so a change made to one is seen by later readers.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/ABVariable.h"
#include "data/config/ABVariableArray.h"

/// The game's 93 A/B-test variables, one static member each, all created together (in this order) when
/// the program starts, before any code reads or looks one up. Every value is its built-in default.
/// Look-ups by name fall back to the caller's value for an unknown name or a variable of another type.
class ABVariables {
public:
    // Sixteen _INITIAL weights come first, then sixteen _MAX weights in the same coin order, so
    // each member's partner sits sixteen lines further down. A new coin kind needs a member in
    // both halves to keep the pairs complete.
    static ABVariableFloat COIN_WEIGHT_BLUE_INITIAL;
    static ABVariableFloat COIN_WEIGHT_DOLLAR_INITIAL;
    static ABVariableFloat COIN_WEIGHT_GIFT_INITIAL;
    static ABVariableFloat COIN_WEIGHT_RED_INITIAL;
    static ABVariableFloat COIN_WEIGHT_SILVER_INITIAL;
    static ABVariableFloat COIN_WEIGHT_SILVER_BURST_INITIAL;
    static ABVariableFloat COIN_WEIGHT_WALL_INITIAL;
    static ABVariableFloat COIN_WEIGHT_XP_INITIAL;
    static ABVariableFloat COIN_WEIGHT_SCRATCH_OFF_INITIAL;
    static ABVariableFloat COIN_WEIGHT_QUEST_INITIAL;
    static ABVariableFloat COIN_WEIGHT_WHEEL_INITIAL;
    static ABVariableFloat COIN_WEIGHT_GHOST_INITIAL;
    static ABVariableFloat COIN_WEIGHT_MOON_INITIAL;
    static ABVariableFloat COIN_WEIGHT_SLOTS_INITIAL;
    static ABVariableFloat COIN_WEIGHT_CHIP_STACK_INITIAL;
    static ABVariableFloat COIN_WEIGHT_FROST_COIN_INITIAL;
    static ABVariableFloat COIN_WEIGHT_BLUE_MAX;
    static ABVariableFloat COIN_WEIGHT_DOLLAR_MAX;
    static ABVariableFloat COIN_WEIGHT_GIFT_MAX;
    static ABVariableFloat COIN_WEIGHT_RED_MAX;
    static ABVariableFloat COIN_WEIGHT_SILVER_MAX;
    static ABVariableFloat COIN_WEIGHT_SILVER_BURST_MAX;
    static ABVariableFloat COIN_WEIGHT_WALL_MAX;
    static ABVariableFloat COIN_WEIGHT_XP_MAX;
    static ABVariableFloat COIN_WEIGHT_SCRATCH_OFF_MAX;
    static ABVariableFloat COIN_WEIGHT_QUEST_MAX;
    static ABVariableFloat COIN_WEIGHT_WHEEL_MAX;
    static ABVariableFloat COIN_WEIGHT_GHOST_MAX;
    static ABVariableFloat COIN_WEIGHT_MOON_MAX;
    static ABVariableFloat COIN_WEIGHT_SLOTS_MAX;
    static ABVariableFloat COIN_WEIGHT_CHIP_STACK_MAX;
    static ABVariableFloat COIN_WEIGHT_FROST_COIN_MAX;
    static ABVariableInt GAME_BALANCE_COIN_THRESHOLD;
    static ABVariableFloat GAME_BALANCE_COIN_TRANSFORM_Z_LOWER_BOUND;
    static ABVariableBool SPECIAL_COIN_RUBBERBANDING_ENABLED;
    static ABVariableFloat COIN_WEIGHT_REDUCTION_FACTOR;
    static ABVariableFloat COIN_WEIGHT_INCREASE_PERCENT;
    static ABVariableFloat COIN_WEIGHT_INCREASE_CONSTANT;
    static ABVariableBool GAME_BALANCE_COIN_WALL_RULES;
    static ABVariableInt SPIN_WHEEL_UNLOCK_LEVEL;
    static ABVariableInt STARTING_LAYOUT_INDEX;
    static ABVariableBool BOOST_SALE_ENABLED;
    static ABVariableFloat BOOST_SALE_PERCENTAGE_VALUE;
    // Both sale dates are string variables, so a read by name goes through get_string, and the
    // text still has to be parsed before it can be compared with a clock.
    static ABVariableString BOOST_SALE_START_DATE;
    static ABVariableString BOOST_SALE_END_DATE;
    static ABVariableBool TOAST_GLOBAL_SHOW_CONFIRMATION;
    static ABVariableFloat FIXED_DELTA_TIME;
    static ABVariableInt TOAST_GLOBAL_MIN_LEVEL;
    static ABVariableInt TOAST_GLOBAL_DELAY_AFTER_APP_START;
    static ABVariableInt TOAST_GLOBAL_COOLDOWN;
    // These two hold a whole list under one name. Read them by name with get_int_array; get_int
    // sees a different type and gives back its fallback.
    static ABVariableArrayInt BONUS_COIN_REGEN_LIMIT_ONE;
    static ABVariableArrayInt BONUS_COIN_REGEN_LIMIT_TWO;
    static ABVariableInt MYSTERY_BOX_UNLOCK_LEVEL;
    static ABVariableInt MYSTERY_BOX_COLLECTION_LIMIT;
    static ABVariableFloat MYSTERY_BOX_RESET_TIMEHOURS;
    // Thirteen weights are followed by thirteen amounts in the same reward order, so a reward's
    // amount is declared thirteen lines below its weight.
    static ABVariableInt MYSTERY_BOX_WEIGHTS_PREMIUM_CURRENCY;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_PRIMARY_CURRENCY;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_COIN_WALL;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_GIANT_COIN;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_COIN_SHOWER;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_GIFT_COIN;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_SILVER_BURST;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_FULL_MOON;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_WHEEL_SPINS;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_QUEST_TOKENS;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_FROST_COINS;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_CRAFTING_KEYS;
    static ABVariableInt MYSTERY_BOX_WEIGHTS_CRAFTING_EVENT_KEYS;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_PREMIUM_CURRENCY;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_PRIMARY_CURRENCY;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_COIN_WALL;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_GIANT_COIN;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_COIN_SHOWER;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_GIFT_COIN;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_SILVER_BURST;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_FULL_MOON;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_WHEEL_SPINS;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_QUEST_TOKENS;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_FROST_COINS;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_CRAFTING_KEYS;
    static ABVariableInt MYSTERY_BOX_AMOUNTS_CRAFTING_EVENT_KEYS;
    static ABVariableInt PREMIUM_CURRENCY_COST_COIN_SHOWER;
    static ABVariableInt PREMIUM_CURRENCY_COST_COIN_WALL;
    static ABVariableInt PREMIUM_CURRENCY_COST_ANY_PRIZE_BASE;
    static ABVariableInt PREMIUM_CURRENCY_COST_GIANT_COIN;
    static ABVariableInt PREMIUM_CURRENCY_COST_IMPULSE_SAVE;
    static ABVariableInt PREMIUM_CURRENCY_COST_IMPULSE_SPAWN;
    static ABVariableInt PREMIUM_CURRENCY_COST_PRIZE_BOX;
    static ABVariableInt PREMIUM_CURRENCY_COST_FREE_COIN;
    static ABVariableBool PRIZELINE_FTUE_ENABLED;
    static ABVariableString FTUE_PRIZE_SCRIPT;
    static ABVariableString FTUE_SPECIAL_COIN_SCRIPT;
    // Compared as text by IsImpulseSaveEnabled(): "Quarro Dollar" reduces to the expected word and
    // enables the feature, while "quarro-dollar" keeps its hyphen and does not.
    static ABVariableString IMPULSE_SAVE_SYSTEM_TYPE;

    /// Every variable in creation order.
    static const std::vector<const ABVariableBase*>& All();

    // Returns a non-const pointer, unlike the const pointers from All(), so this is the route for
    // code that has to modify a variable it knows only by name. The object is a static member, so
    // the caller must not delete it.
    static ABVariableBase* find(std::string_view name);
    // The optional separates "no fallback given" from a fallback of false, which a plain bool
    // default could not do.
    static bool get_bool(std::string_view name, std::optional<bool> fallback = std::nullopt);
    static int get_int(std::string_view name, std::optional<int> fallback = std::nullopt);
    // Types must match exactly: GAME_BALANCE_COIN_THRESHOLD is an ABVariableInt, so asking for it
    // here with a fallback of 1.5 gives 1.5, not the converted integer.
    static float get_float(std::string_view name, std::optional<float> fallback = std::nullopt);
    // The fallback is mandatory for strings and arrays, unlike the scalar getters above.
    static std::string get_string(std::string_view name, std::string fallback);
    // The array getters return by value, so the caller owns the result and editing it leaves the
    // variable unchanged.
    static std::vector<std::string> get_string_array(std::string_view name,
                                                     std::vector<std::string> fallback);
    static std::vector<int> get_int_array(std::string_view name, std::vector<int> fallback);
    static std::vector<float> get_float_array(std::string_view name, std::vector<float> fallback);
    // std::vector<bool> packs its elements into bits, so callers cannot take a bool reference or
    // pointer to an element.
    static std::vector<bool> get_bool_array(std::string_view name, std::vector<bool> fallback);

    /// True when the impulse-save type, lower-cased and without blanks, is "quarrodollar".
    static bool IsImpulseSaveEnabled();
};

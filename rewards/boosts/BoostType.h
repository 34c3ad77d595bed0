/*
 * Gives the boosts fixed numbers and maps each number to text. Instant boosts set their type in
 * the constructor, and their init() joins the text from BoostTypeName to a suffix to make save
 * keys, for example "InstantBoostSpeedQuarro.MachineIDToPendingBoosts". Changing a returned string
 * therefore makes values saved under the old key unreachable.
 */
#pragma once
#include <string_view>

/// The boosts of the game. Their names prefix the boosts' save keys.
enum class BoostType {
    Invalid = -1,
    TimedBoostMultiplierShakePoints = 0,
    TimedBoostMultiplierCraftingItemSpawnRate = 1,
    TimedBoostMultiplierCraftingItemRareSpawnWeight = 2,
    TimedBoostBonusMode = 3,
    TimedBoostOfflineRegen = 4,
    InstantBoostSpeedQuarro = 5,
    InstantBoostGiantCoinShower = 6,
    InstantBoostMegaPushWithCoinWave = 7,
    InstantBoostJackpotSequence = 8,
    InstantBoostFrostEffect = 9,
};

// The views point at string literals, so they stay valid for the whole program. With no default
// label, a compiler can warn when a new enumerator has no case.
constexpr std::string_view BoostTypeName(BoostType type) {
    switch (type) {
        case BoostType::TimedBoostMultiplierShakePoints:
            return "TimedBoostMultiplierShakePoints";
        case BoostType::TimedBoostMultiplierCraftingItemSpawnRate:
            return "TimedBoostMultiplierCraftingItemSpawnRate";
        case BoostType::TimedBoostMultiplierCraftingItemRareSpawnWeight:
            return "TimedBoostMultiplierCraftingItemRareSpawnWeight";
        case BoostType::TimedBoostBonusMode:
            return "TimedBoostBonusMode";
        case BoostType::TimedBoostOfflineRegen:
            return "TimedBoostOfflineRegen";
        case BoostType::InstantBoostSpeedQuarro:
            return "InstantBoostSpeedQuarro";
        case BoostType::InstantBoostGiantCoinShower:
            return "InstantBoostGiantCoinShower";
        case BoostType::InstantBoostMegaPushWithCoinWave:
            return "InstantBoostMegaPushWithCoinWave";
        case BoostType::InstantBoostJackpotSequence:
            return "InstantBoostJackpotSequence";
        case BoostType::InstantBoostFrostEffect:
            return "InstantBoostFrostEffect";
        case BoostType::Invalid:
            break;
    }
    // Also reached by a number outside the enumerators.
    return "Invalid";
}

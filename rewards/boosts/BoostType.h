#pragma once

/// The boosts of the game.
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

#pragma once

/// Why a coin is on the field; kept on each coin.
enum class CoinSpawnType {
    Normal = 0,
    SilverBonus = 1,
    GiftEffect = 2,
    ShowerEffect = 3,
    Reward = 4,
    GiantCoinBonus = 5,
    BurstEffect = 6,
    ShakeCannon = 7,
    Legacy = 8,
    DEBUG = 9,
    FTUE = 10,
    EffectBox = 11,
    ScratchOffReward = 12,
    FullMoonTransform = 13,
    DailyQuestReward = 14,
    SpinWheelReward = 15,
    Seasonal = 16,
    RewardedChest = 17,
};

#pragma once
#include "rewards/delivery/RewardBase.h"

/// The rewards that start (or extend) a timed boost with a multiplier of 1, whatever the level;
/// nothing when the registry holds no boost of their type.

class RewardTimedBoostMultiplierShakePoints final : public RewardBase {
    DECLARE_COMPONENT(RewardTimedBoostMultiplierShakePoints)

protected:
    void give_reward_internal(int reward_level) override;
};

class RewardTimedBoostMultiplierCraftingItemSpawnRate final : public RewardBase {
    DECLARE_COMPONENT(RewardTimedBoostMultiplierCraftingItemSpawnRate)

protected:
    void give_reward_internal(int reward_level) override;
};

class RewardTimedBoostMultiplierCraftingItemRareSpawnWeight final : public RewardBase {
    DECLARE_COMPONENT(RewardTimedBoostMultiplierCraftingItemRareSpawnWeight)

protected:
    void give_reward_internal(int reward_level) override;
};

class RewardTimedBoostBonusMode final : public RewardBase {
    DECLARE_COMPONENT(RewardTimedBoostBonusMode)

protected:
    void give_reward_internal(int reward_level) override;
};

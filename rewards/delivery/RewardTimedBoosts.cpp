/*
 * Triggers timed boosts that the boost manager finds by type. The three multiplier rewards share
 * one helper and differ only in the type they pass, while the bonus mode has its own class and
 * cast.
 */
#include "rewards/delivery/RewardTimedBoosts.h"

#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"
#include "rewards/boosts/TimedBoostMultiplier.h"

namespace {

void TriggerMultiplier(BoostType type) {
    // The cast gives null for a missing boost and for one of another class, so in both cases
    // nothing is triggered.
    if (auto* boost = dynamic_cast<TimedBoostMultiplier*>(BoostManager::get_timed_boost(type)))
        boost->trigger(1.0f);
}

}  // namespace

void RewardTimedBoostMultiplierShakePoints::give_reward_internal(int /*reward_level*/) {
    TriggerMultiplier(BoostType::TimedBoostMultiplierShakePoints);
}

void RewardTimedBoostMultiplierCraftingItemSpawnRate::give_reward_internal(int /*reward_level*/) {
    TriggerMultiplier(BoostType::TimedBoostMultiplierCraftingItemSpawnRate);
}

void RewardTimedBoostMultiplierCraftingItemRareSpawnWeight::give_reward_internal(int /*reward_level*/) {
    TriggerMultiplier(BoostType::TimedBoostMultiplierCraftingItemRareSpawnWeight);
}

void RewardTimedBoostBonusMode::give_reward_internal(int /*reward_level*/) {
    if (auto* boost =
            dynamic_cast<TimedBoostBonusMode*>(BoostManager::get_timed_boost(BoostType::TimedBoostBonusMode)))
        boost->trigger(1.0f);
}

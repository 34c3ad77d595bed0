/*
 * Looks the instant boost up by its type and triggers it directly, bypassing the sequence command
 * queue.
 */
#include "rewards/delivery/RewardInstantBoostSpeedQuarro.h"

#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/InstantBoostBase.h"

void RewardInstantBoostSpeedQuarro::give_reward_internal(int /*reward_level*/) {
    if (InstantBoostBase* boost = BoostManager::get_instant_boost(BoostType::InstantBoostSpeedQuarro))
        boost->trigger(1.0f);
}

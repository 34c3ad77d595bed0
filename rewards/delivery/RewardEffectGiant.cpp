/*
 * Applies the giant coin effect once per unit of the amount; without its instance nothing happens.
 */
#include "rewards/delivery/RewardEffectGiant.h"

#include "machine/effects/CoinEffectGiant.h"

void RewardEffectGiant::give_reward_internal(int reward_level) {
    CoinEffectGiant* giant = CoinEffectGiant::Instance();
    if (!giant)
        return;
    for (int i = 0; i < get_reward_amount(reward_level); ++i)
        giant->apply();
}

/*
 * Passes the silver burst effect to the item burst once per unit of the level's amount.
 */
#include "rewards/delivery/RewardSilverBurst.h"

#include "machine/effects/CoinBurstEffectSilver.h"
#include "machine/effects/ItemBurst.h"

void RewardSilverBurst::give_reward_internal(int reward_level) {
    for (int i = 0; i < get_reward_amount(reward_level); ++i)
        ItemBurst::Instance()->apply(*CoinBurstEffectSilver::Instance());
}

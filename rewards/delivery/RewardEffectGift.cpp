/*
 * Applies the gift effect once per unit of the amount, and does nothing without its instance.
 */
#include "rewards/delivery/RewardEffectGift.h"

#include "machine/effects/CoinEffectGift.h"

void RewardEffectGift::give_reward_internal(int reward_level) {
    CoinEffectGift* gift = CoinEffectGift::Instance();
    if (!gift)
        return;
    for (int i = 0; i < get_reward_amount(reward_level); ++i)
        gift->apply();
}

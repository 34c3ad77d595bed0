/*
 * Gives repeat_spaced the effect as a callback, with the level's amount and the delay.
 */
#include "rewards/delivery/RewardCoinShower.h"

#include "machine/effects/CoinEffectShower.h"

void RewardCoinShower::give_reward_internal(int reward_level) {
    repeat_spaced(get_reward_amount(reward_level), m_delay_between_rewards,
                  [] { CoinEffectShower::Instance()->apply(); });
}

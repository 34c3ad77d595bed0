/*
 * Gives repeat_spaced the drop effect as a callback, with the level's amount and the delay.
 */
#include "rewards/delivery/RewardDropGiant.h"

#include "machine/effects/CoinEffectDropGiant.h"

void RewardDropGiant::give_reward_internal(int reward_level) {
    repeat_spaced(get_reward_amount(reward_level), m_delay_between_rewards,
                  [] { CoinEffectDropGiant::Instance()->apply(); });
}

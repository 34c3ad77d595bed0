#pragma once
#include "rewards/delivery/RewardBase.h"

/// Starts coin showers with the shower's defaults, as many as the amount, spaced
/// `m_delay_between_rewards` seconds apart (all at once when it is 0).
class RewardCoinShower : public RewardBase {
    DECLARE_COMPONENT(RewardCoinShower)
public:
    float m_delay_between_rewards = 0.0f;

protected:
    void give_reward_internal(int reward_level) override;
};

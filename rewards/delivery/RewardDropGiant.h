#pragma once
#include "rewards/delivery/RewardBase.h"

/// Drops giant coins, as many as the amount, spaced `m_delay_between_rewards` seconds apart (all at
/// once when it is 0).
class RewardDropGiant : public RewardBase {
    DECLARE_COMPONENT(RewardDropGiant)
public:
    float m_delay_between_rewards = 0.0f;

    std::string NameSingular() const override { return "Giant Coin"; }
    std::string NamePlural() const override { return "Giant Coins"; }

protected:
    void give_reward_internal(int reward_level) override;
};

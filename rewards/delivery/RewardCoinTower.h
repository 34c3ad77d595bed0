#pragma once
#include "rewards/delivery/RewardBase.h"

/// Wins the coin tower: one celebration joins the queue, whatever the level.
class RewardCoinTower : public RewardBase {
    DECLARE_COMPONENT(RewardCoinTower)

protected:
    void give_reward_internal(int reward_level) override;
};

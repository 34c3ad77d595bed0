#pragma once
#include "rewards/delivery/RewardBase.h"

/// Wins the giant coin shower: one celebration joins the queue, whatever the level.
class RewardInstantBoostGiantCoinShower : public RewardBase {
    DECLARE_COMPONENT(RewardInstantBoostGiantCoinShower)

protected:
    void give_reward_internal(int reward_level) override;
};

#pragma once
#include "rewards/delivery/RewardBase.h"

/// Wins the mega push: one celebration joins the queue, whatever the level.
class RewardInstantBoostMegaPushWithCoinWave final : public RewardBase {
    DECLARE_COMPONENT(RewardInstantBoostMegaPushWithCoinWave)

protected:
    void give_reward_internal(int reward_level) override;
};

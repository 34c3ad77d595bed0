#pragma once
#include "rewards/delivery/RewardBase.h"

/// Wins the jackpot: one celebration joins the queue, whatever the level.
class RewardInstantBoostJackpotSequence final : public RewardBase {
    DECLARE_COMPONENT(RewardInstantBoostJackpotSequence)

protected:
    void give_reward_internal(int reward_level) override;
};

#pragma once
#include "rewards/delivery/RewardBase.h"

/// The collected giant coin's prize chance, as many times as the amount.
class RewardEffectGiant : public RewardBase {
    DECLARE_COMPONENT(RewardEffectGiant)
protected:
    void give_reward_internal(int reward_level) override;
};

#pragma once
#include "rewards/delivery/RewardBase.h"

/// Gifts of four coins, as many as the amount, at once.
class RewardEffectGift : public RewardBase {
    DECLARE_COMPONENT(RewardEffectGift)
protected:
    void give_reward_internal(int reward_level) override;
};

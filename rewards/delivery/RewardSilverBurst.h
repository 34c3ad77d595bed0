#pragma once
#include "rewards/delivery/RewardBase.h"

/// Silver bursts, as many as the amount, at once (they run side by side).
class RewardSilverBurst : public RewardBase {
    DECLARE_COMPONENT(RewardSilverBurst)
protected:
    void give_reward_internal(int reward_level) override;
};

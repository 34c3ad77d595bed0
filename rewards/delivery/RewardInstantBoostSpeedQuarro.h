#pragma once
#include "rewards/delivery/RewardBase.h"

/// Triggers the speed boost at once (no celebration), whatever the level; nothing without the boost.
class RewardInstantBoostSpeedQuarro final : public RewardBase {
    DECLARE_COMPONENT(RewardInstantBoostSpeedQuarro)

protected:
    void give_reward_internal(int reward_level) override;
};

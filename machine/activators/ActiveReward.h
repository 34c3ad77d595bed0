#pragma once
#include <vector>

#include "machine/activators/Active.h"

class RewardBase;

/// Gives the item's rewards, in list order, at reward level 0: how a collected item pays out.
class ActiveReward : public Active {
    DECLARE_COMPONENT(ActiveReward)
public:
    std::vector<engine::Handle<RewardBase>> m_rewards;

    void activate() override;
    /// Logs every missing entry of the list.
    void validity_checks() override;
};

#pragma once
#include "app/modules/Module.h"

/// Pending rewards kept in the save and handed into the machine.
class PendingRewardManager : public Module<PendingRewardManager> {
    DECLARE_COMPONENT(PendingRewardManager)
public:
    float m_time_between_coin_spawn = 0.2f;
    /// Hands out the pending rewards; none are kept yet.
    void HandlePendingRewards() {}

protected:
    void AttemptToInitialize() override {}
};

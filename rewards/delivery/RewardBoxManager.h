#pragma once
#include "app/modules/Module.h"

/// The reward box that rewards fly into; placed at the current machine's reward-box point.
class RewardBoxManager : public Module<RewardBoxManager> {
    DECLARE_COMPONENT(RewardBoxManager)
public:
    int State() const { return m_state; }

protected:
    /// Needs the current machine.
    void AttemptToInitialize() override;

private:
    int m_state = -1;
    engine::Vector3 m_spawn_point;
};

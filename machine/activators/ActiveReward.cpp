#include "machine/activators/ActiveReward.h"

#include "rewards/delivery/RewardBase.h"

void ActiveReward::activate() {
    // Handles copied first: a reward may change the field and with it this item.
    const std::vector<engine::Handle<RewardBase>> rewards = m_rewards;
    for (const engine::Handle<RewardBase>& reward : rewards)
        if (RewardBase* r = reward.get())
            r->give_reward(0);
}

void ActiveReward::validity_checks() {
    for (size_t i = 0; i < m_rewards.size(); ++i)
        if (!m_rewards[i])
            engine::Log::Error(object_name() + ": m_rewards[" + std::to_string(i) + "] is null!");
}

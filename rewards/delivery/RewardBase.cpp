#include "rewards/delivery/RewardBase.h"

#include <algorithm>

#include "app/framework/routines/GameHelperZv.h"
#include "machine/core/MachineManager.h"

void RewardBase::give_reward(int reward_level) {
    if (IsCurrentMachineValidForThisReward())
        give_reward_internal(reward_level);
}

bool RewardBase::IsCurrentMachineValidForThisReward() const {
    if (m_allowed_machines.empty())
        return true;
    const MachineNames current = MachineManager::CurrentMachineNameEnum();
    return std::find(m_allowed_machines.begin(), m_allowed_machines.end(), current) !=
           m_allowed_machines.end();
}

int RewardBase::get_reward_amount(int reward_level) const {
    if (m_amount_per_level.empty())
        return 0;
    const int last = static_cast<int>(m_amount_per_level.size()) - 1;
    return m_amount_per_level[static_cast<size_t>(std::clamp(reward_level, 0, last))];
}

std::string RewardBase::get_reward_text(int reward_level) const {
    const int amount = get_reward_amount(reward_level);
    return std::to_string(amount) + " " + (amount < 2 ? NameSingular() : NamePlural());
}

void RewardBase::repeat_spaced(int amount, float delay, const std::function<void()>& effect) {
    for (int i = 0; i < amount; ++i) {
        if (delay > 0.0f)
            GameHelperZv::wait_to_call(this, effect, delay * static_cast<float>(i), false);
        else
            effect();
    }
}

/*
 * Common ground for reward components: the machine check, the amount table, the display text,
 * spaced repeats and searches over an object's rewards. Giving one reward or all of them passes
 * through give_reward, which checks the current machine before it hands the level to the derived
 * class's give_reward_internal.
 */
#include "rewards/delivery/RewardBase.h"

#include <algorithm>

#include "app/framework/routines/GameHelperZv.h"
#include "machine/core/Machine.h"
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
    // Must come before the clamp, whose upper bound would be -1 for an empty list. With amounts
    // {10, 20, 30}, level 5 gives 30 and level -1 gives 10.
    if (m_amount_per_level.empty())
        return 0;
    const int last = static_cast<int>(m_amount_per_level.size()) - 1;
    return m_amount_per_level[static_cast<size_t>(std::clamp(reward_level, 0, last))];
}

std::string RewardBase::get_reward_text(int reward_level) const {
    // The amount and both names come from virtual calls, so a derived class that overrides them
    // changes this text too.
    const int amount = get_reward_amount(reward_level);
    return std::to_string(amount) + " " + (amount < 2 ? NameSingular() : NamePlural());
}

void RewardBase::repeat_spaced(int amount, float delay, const std::function<void()>& effect) {
    engine::Component* host = MachineManager::CurrentMachine();
    if (!host)
        host = this;
    // A handle instead of a bare pointer: calls hosted by the machine can come due after this
    // component is gone, and the handle then tests false.
    const engine::Handle<RewardBase> self = this;
    // Amount 3 with delay 0.5 schedules calls at 0, 0.5 and 1 second. An amount of 0 or less runs
    // nothing.
    for (int i = 0; i < amount; ++i) {
        if (delay > 0.0f)
            GameHelperZv::wait_to_call(
                host,
                [self, effect] {
                    if (self)
                        effect();
                },
                delay * static_cast<float>(i), false);
        else
            effect();
    }
}

std::vector<RewardBase*> RewardBase::get_all_rewards(const engine::GameObject* object) {
    return object ? object->GetComponents<RewardBase>() : std::vector<RewardBase*>{};
}

void RewardBase::give_all_rewards(const engine::GameObject* object, int reward_level) {
    give_all_rewards_excluding(object, {}, reward_level);
}

void RewardBase::give_all_rewards_excluding(const engine::GameObject* object,
                                            const std::set<std::type_index>& excluded, int reward_level) {
    // typeid of the dereferenced pointer gives the object's real class, so excluding a base class
    // does not exclude classes derived from it.
    for (RewardBase* reward : get_all_rewards(object))
        if (!excluded.count(std::type_index(typeid(*reward))))
            reward->give_reward(reward_level);
}

RewardBase* RewardBase::find_reward(const engine::GameObject* object, const std::string& identifier) {
    for (RewardBase* reward : get_all_rewards(object))
        if (reward->m_identifier == identifier)
            return reward;
    return nullptr;
}

RewardBase* RewardBase::find_reward(const engine::GameObject* object, std::type_index type) {
    // The exact match is what makes the static_cast in the template overload valid.
    for (RewardBase* reward : get_all_rewards(object))
        if (std::type_index(typeid(*reward)) == type)
            return reward;
    return nullptr;
}

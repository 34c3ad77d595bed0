#pragma once
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "app/framework/values/IWeightedObject.h"
#include "engine/core/Core.h"
#include "machine/core/MachineNames.h"

/// A reward component on an item template: grants one kind of thing when the item pays out, at a
/// reward level, and only on the machines it allows (none listed allows every machine).
class RewardBase : public engine::Component, public IWeightedObject {
public:
    std::string m_identifier;
    float m_weight = 1.0f;
    std::vector<int> m_amount_per_level{1};
    std::string m_name_singular;
    std::string m_name_plural;
    std::vector<MachineNames> m_allowed_machines;

    float Weight() const override { return m_weight; }
    void set_Weight(float weight) { m_weight = weight; }
    const std::string& Identifier() const { return m_identifier; }
    const std::vector<int>& AmountPerLevel() const { return m_amount_per_level; }
    void set_AmountPerLevel(std::vector<int> amounts) { m_amount_per_level = std::move(amounts); }
    virtual std::string NameSingular() const { return m_name_singular; }
    virtual std::string NamePlural() const { return m_name_plural; }

    /// Grants the reward at `reward_level` when the current machine is allowed.
    void give_reward(int reward_level);
    bool IsCurrentMachineValidForThisReward() const;
    /// The amount of the level, the level clamped into the list (0 for an empty list).
    virtual int get_reward_amount(int reward_level) const;
    /// "{amount} {name}", the singular name below 2.
    std::string get_reward_text(int reward_level) const;

    // Helpers over the reward components of one object.
    /// Every reward component on the object, in component order; empty for a missing object.
    static std::vector<RewardBase*> get_all_rewards(const engine::GameObject* object);
    /// Gives each of them in order, each only where its machine allows it.
    static void give_all_rewards(const engine::GameObject* object, int reward_level);
    /// The same, skipping the components whose exact class is in `excluded`.
    static void give_all_rewards_excluding(const engine::GameObject* object,
                                           const std::set<std::type_index>& excluded, int reward_level);
    /// The first component whose identifier is `identifier`; null when none is.
    static RewardBase* find_reward(const engine::GameObject* object, const std::string& identifier);
    /// The first component whose exact class is `type`; null when none is.
    static RewardBase* find_reward(const engine::GameObject* object, std::type_index type);
    template <class T>
    static T* find_reward(const engine::GameObject* object) {
        return static_cast<T*>(find_reward(object, std::type_index(typeid(T))));
    }

protected:
    virtual void give_reward_internal(int reward_level) = 0;
    /// Runs `effect` `amount` times: the i-th after `delay` x i seconds of game time when `delay` is
    /// above 0 (the first the next frame), else all at once. Delayed repeats wait on the current
    /// machine, which outlives the item (a collected coin is pooled, inactive, right after it pays),
    /// and are dropped once the item's object is destroyed or the machine closes.
    void repeat_spaced(int amount, float delay, const std::function<void()>& effect);
};

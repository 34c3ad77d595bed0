#pragma once
#include <functional>
#include <string>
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
    virtual std::string NameSingular() const { return m_name_singular; }
    virtual std::string NamePlural() const { return m_name_plural; }

    /// Grants the reward at `reward_level` when the current machine is allowed.
    void give_reward(int reward_level);
    bool IsCurrentMachineValidForThisReward() const;
    /// The amount of the level, the level clamped into the list (0 for an empty list).
    virtual int get_reward_amount(int reward_level) const;
    /// "{amount} {name}", the singular name below 2.
    std::string get_reward_text(int reward_level) const;

protected:
    virtual void give_reward_internal(int reward_level) = 0;
    /// Runs `effect` `amount` times: the i-th after `delay` x i seconds of game time when `delay` is
    /// above 0 (the first the next frame), each only while this reward's object is still active;
    /// else all at once.
    void repeat_spaced(int amount, float delay, const std::function<void()>& effect);
};

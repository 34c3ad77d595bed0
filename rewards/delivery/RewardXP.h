#pragma once
#include "rewards/delivery/RewardBase.h"

class ItemCollectable;

/// Grants the XP of a coin's, prize's or badge's configuration row; other items grant nothing here.
class RewardXP : public RewardBase {
    DECLARE_COMPONENT(RewardXP)
public:
    bool m_apply_xp_cap = false;
    engine::Handle<ItemCollectable> item;

    std::string NameSingular() const override { return "XP"; }
    std::string NamePlural() const override { return "XP"; }
    void Awake() override;

protected:
    void give_reward_internal(int reward_level) override;
};

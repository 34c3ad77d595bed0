#pragma once
#include "rewards/delivery/RewardBase.h"

class ItemCollectable;

/// Pays coins into the wallet: a coin's amount comes from its configuration row (with the upgrade
/// bonus), any other item keeps the amount it last paid; an amount of 0 pays the per-level amount.
class RewardCoin : public RewardBase {
    DECLARE_COMPONENT(RewardCoin)
public:
    int rewardAmount = 0;
    engine::Handle<ItemCollectable> item;

    std::string NameSingular() const override { return "Coin"; }
    std::string NamePlural() const override { return "Coins"; }
    void Awake() override;

protected:
    void give_reward_internal(int reward_level) override;
};

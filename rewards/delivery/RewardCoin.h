#pragma once
#include "rewards/delivery/RewardBase.h"

class ItemCollectable;

/// Pays coins into the wallet: a coin, prize or badge pays what its configuration row says (a coin with its
/// upgrade bonus; 0 pays nothing); any other item pays the amount it last paid, else the per-level amount.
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

#pragma once
#include "rewards/delivery/RewardBase.h"

/// Raises the current machine's side walls, as many times as the amount, at once (each raise adds
/// the walls' barrier time).
class RewardCoinWallEffect : public RewardBase {
    DECLARE_COMPONENT(RewardCoinWallEffect)
public:
    std::string NameSingular() const override { return "Coin Walls"; }
    std::string NamePlural() const override { return "Coin Walls"; }

protected:
    void give_reward_internal(int reward_level) override;
};

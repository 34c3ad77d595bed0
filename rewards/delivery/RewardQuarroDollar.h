#pragma once
#include "data/progression/PlayerResourceChangeType.h"
#include "rewards/delivery/RewardBase.h"

class Coin;

/// Pays premium currency: a coin pays its row's `rwd_premium` (0 pays nothing); without a coin the
/// per-level amount.
class RewardQuarroDollar : public RewardBase {
    DECLARE_COMPONENT(RewardQuarroDollar)
public:
    PlayerResourceChangeType m_player_resource_change_type = PlayerResourceChangeType::Debug;
    engine::Handle<Coin> coin;

    std::string NameSingular() const override { return "Quarro Dollar"; }
    std::string NamePlural() const override { return "Quarro Dollars"; }
    void Awake() override;

protected:
    void give_reward_internal(int reward_level) override;
};

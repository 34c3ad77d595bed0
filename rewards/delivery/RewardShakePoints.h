#pragma once
#include "machine/shake/ShakeSystem.h"
#include "rewards/delivery/RewardBase.h"

class ItemCollectable;

/// Fills the shake meter by the points of the item's configuration row (a coin's, prize's or badge
/// piece's `rwd_shake_points`), read again at each payout so a pooled item reused with another row
/// pays its own; an item without a row pays `rewardAmount`. The level and amount list are not used.
class RewardShakePoints : public RewardBase {
    DECLARE_COMPONENT(RewardShakePoints)
public:
    ShakeSystem::ShakePointsTransactionType m_shake_points_type =
        ShakeSystem::ShakePointsTransactionType::Debug;
    int rewardAmount = 0;

    std::string NameSingular() const override { return "ShakePoint"; }
    std::string NamePlural() const override { return "ShakePoints"; }
    void Awake() override;

protected:
    void give_reward_internal(int reward_level) override;

private:
    void read_amount();
    engine::Handle<ItemCollectable> m_item;
};

/*
 * Adds shake points to the meter, refreshing the amount from the item's row just before paying.
 */
#include "rewards/delivery/RewardShakePoints.h"

#include "machine/field/ItemCollectable.h"
#include "rewards/delivery/ItemRewardData.h"

void RewardShakePoints::Awake() {
    m_item = gameObject()->GetComponent<ItemCollectable>();
    read_amount();
}

// Without an item or a row, rewardAmount keeps its value, which may come from an earlier row.
void RewardShakePoints::read_amount() {
    if (const ItemCollectable* item = m_item.get())
        if (const std::optional<int> points = ItemRewardData::ShakePoints(*item))
            rewardAmount = *points;
}

void RewardShakePoints::give_reward_internal(int /*reward_level*/) {
    read_amount();
    if (ShakeSystem* shake = ShakeSystem::Instance())
        shake->add_shake_points(rewardAmount, m_shake_points_type);
}

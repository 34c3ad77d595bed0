/*
 * Adds the XP configured for the collectable on the same game object to the player's progression,
 * if there is any.
 */
#include "rewards/delivery/RewardXP.h"

#include "data/progression/Progression.h"
#include "machine/field/ItemCollectable.h"
#include "rewards/delivery/ItemRewardData.h"

void RewardXP::Awake() {
    item = gameObject()->GetComponent<ItemCollectable>();
}

void RewardXP::give_reward_internal(int /*reward_level*/) {
    // Covers a reward given before Awake has run or found the collectable.
    if (!item)
        item = gameObject()->GetComponent<ItemCollectable>();
    const ItemCollectable* collectable = item.get();
    Progression* progression = Progression::Instance();
    if (!collectable || !progression)
        return;
    const int xp = ItemRewardData::XP(*collectable).value_or(0);
    if (xp > 0)
        progression->add_xp(xp, m_apply_xp_cap);
}

#include "rewards/delivery/RewardXP.h"

#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "machine/field/ItemCollectable.h"

void RewardXP::Awake() {
    item = gameObject()->GetComponent<ItemCollectable>();
}

void RewardXP::give_reward_internal(int /*reward_level*/) {
    if (!item)
        item = gameObject()->GetComponent<ItemCollectable>();
    ItemCollectable* collectable = item.get();
    Progression* progression = Progression::Instance();
    if (!collectable || !progression || collectable->SystemId() != "Coin")
        return;
    auto row = DataManager::GetItemDataByID(collectable->DataID());
    const int xp = row ? row->RewardXP(*progression) : 0;
    if (xp > 0)
        progression->add_xp(xp, m_apply_xp_cap);
}

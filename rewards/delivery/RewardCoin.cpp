#include "rewards/delivery/RewardCoin.h"

#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/platform/Random.h"
#include "machine/field/ItemCollectable.h"

void RewardCoin::Awake() {
    item = gameObject()->GetComponent<ItemCollectable>();
}

void RewardCoin::give_reward_internal(int reward_level) {
    if (!item)
        item = gameObject()->GetComponent<ItemCollectable>();
    ItemCollectable* collectable = item.get();
    if (collectable && collectable->SystemId() == "Coin") {
        const Progression* progression = Progression::Instance();
        if (auto row = DataManager::GetItemDataByID(collectable->DataID()); row && progression)
            rewardAmount = row->RewardCoinCount(*progression, engine::Random::Default());
    }
    const int amount = rewardAmount != 0 ? rewardAmount : get_reward_amount(reward_level);
    if (amount > 0)
        PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, amount,
                               PlayerResourceChangeType::CollectItem);
}

/*
 * Pays an item's coins into the wallet, preferring the amount in the item's configuration row over
 * the component's own numbers.
 */
#include "rewards/delivery/RewardCoin.h"

#include "data/progression/PlayerStats.h"
#include "machine/field/ItemCollectable.h"
#include "rewards/delivery/ItemRewardData.h"

void RewardCoin::Awake() {
    item = gameObject()->GetComponent<ItemCollectable>();
}

void RewardCoin::give_reward_internal(int reward_level) {
    // Looks the item up again when Awake has not run or found none.
    if (!item)
        item = gameObject()->GetComponent<ItemCollectable>();
    int amount = 0;
    if (const ItemCollectable* collectable = item.get();
        const std::optional<int> from_row =
            collectable ? ItemRewardData::Coins(*collectable) : std::nullopt) {
        // The row decides, also when it says 0 (a premium coin pays no coins).
        rewardAmount = *from_row;
        amount = rewardAmount;
    } else {
        // Only row amounts are stored: after a row paid 5, a payout without a row pays 5 again at
        // any level.
        amount = rewardAmount != 0 ? rewardAmount : get_reward_amount(reward_level);
    }
    if (amount > 0)
        PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, amount,
                               PlayerResourceChangeType::CollectItem);
}

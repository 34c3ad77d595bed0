/*
 * Credits premium currency, reading the amount from the coin's item row, or from the level when
 * the object has no coin.
 */
#include "rewards/delivery/RewardQuarroDollar.h"

#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "machine/coins/Coin.h"

void RewardQuarroDollar::Awake() {
    coin = gameObject()->GetComponent<Coin>();
}

void RewardQuarroDollar::give_reward_internal(int reward_level) {
    if (!coin)
        coin = gameObject()->GetComponent<Coin>();
    int amount = 0;
    if (const Coin* paying = coin.get()) {
        auto row = DataManager::GetItemDataByID(paying->DataID());
        // A coin without a row pays nothing; the per-level amount is kept for objects that have no
        // coin at all.
        if (!row) {
            engine::Log::Warning("RewardQuarroDollar: no item row " + paying->DataID());
            return;
        }
        amount = row->rwd_premium;
    } else {
        engine::Log::Warning("RewardQuarroDollar: cannot find collectable item");
        amount = get_reward_amount(reward_level);
    }
    if (amount > 0)
        PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, amount, m_player_resource_change_type);
}

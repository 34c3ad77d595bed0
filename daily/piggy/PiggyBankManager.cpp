/*
 * Runs a chain of banks, one per row of the pig table, that fill with savings and are broken for a
 * price. The saved core data holds the state: the index of the current bank and the amount in it.
 * Initialization draws the extra rewards into s_rewards, which runs parallel to the pig table, so
 * one index serves both. A free break and a billed one both end in OnPurchaseSuccessListener,
 * which pays through GiveReward, moves on to the next bank and then raises the broken event.
 * Resources are first booked as pending and then paid in the same call, while machine items stay
 * pending.
 */
#include "daily/piggy/PiggyBankManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "daily/regen/CurrencyOffers.h"
#include "data/config/DataManager.h"
#include "data/config/EnumNames.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"

namespace {

std::optional<PlayerResourceType> ResourceOf(const ChestRewardData& row) {
    if (row.reward_type != ChestRewardType::PlayerResource)
        return std::nullopt;
    if (std::optional<PlayerResourceType> named = ParseEnum<PlayerResourceType>(row.reward_id))
        return named;
    int number = 0;
    const char* end = row.reward_id.data() + row.reward_id.size();
    // The number must reach the end of the text: "3" gives type 3, while "3x" stops at the x and
    // gives no resource.
    if (std::from_chars(row.reward_id.data(), end, number).ptr == end)
        return static_cast<PlayerResourceType>(number);
    return std::nullopt;
}

/// The pending dictionary of a reward row that is no player resource.
google::protobuf::Map<std::string, int32_t>* PendingMapOf(ChestRewardType type) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (!save)
        return nullptr;
    switch (type) {
        case ChestRewardType::Coin:
            return save->record().mutable_pendingrewardcoin();
        case ChestRewardType::Prize:
            return save->record().mutable_pendingrewardprize();
        case ChestRewardType::Key:
            return save->record().mutable_pendingrewardkey();
        case ChestRewardType::Badge:
            return save->record().mutable_pendingrewardbadge();
        // Player resources have their own map, filled by AddPendingResource. A row of this type
        // whose id ResourceOf couldn't read therefore gets no map and pays nothing.
        case ChestRewardType::PlayerResource:
            break;
    }
    return nullptr;
}

void AddPendingResource(PlayerResourceType type, int amount) {
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        (*save->record().mutable_pendingrewardplayerresource())[static_cast<int>(type)] += amount;
}

/// Pays a pending player resource that this break added; what other sources left pending stays.
void PayPendingResource(PlayerResourceType type, int amount) {
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave()) {
        auto& pending = *save->record().mutable_pendingrewardplayerresource();
        auto it = pending.find(static_cast<int>(type));
        if (it != pending.end()) {
            // Takes at most what is pending: 500 pending less 300 leaves 200, while 100 less 300
            // goes to 0 and the entry is erased. The player is credited the full amount either
            // way.
            it->second -= std::min(it->second, amount);
            if (it->second <= 0)
                pending.erase(it);
        }
    }
    PlayerStats::AddAmount(type, amount, PlayerResourceChangeType::PiggyBank);
}

SavedDataManager::PlayerCoreData* Core() {
    return SavedDataManager::playerCoreData();
}

}  // namespace

void PiggyBankManager::ResetStatics() {
    s_rewards.clear();
    OnCoinAddedToPiggyBankEvent.Clear();
    OnPiggyBankBrokenEvent.Clear();
}

void PiggyBankManager::AttemptToInitialize() {
    Platform* bridge = Platform::Instance();
    if (!bridge)
        throw std::logic_error("PiggyBankManager needs the host bridge");
    // Each bank's rewards are drawn once per start, as the bank's own copies.
    s_rewards.clear();
    for (const RowPtr<PigData>& pig : DataManager::pigDataList) {
        std::vector<PigReward> rewards;
        const RowPtr<ChestData> chest = pig ? DataManager::GetChestDataByID(pig->chest_id) : nullptr;
        if (chest) {
            for (const RowPtr<ChestRewardData>& row :
                 DataManager::GetChestRewardDataListByChestGroupID(chest->rewards_group_id)) {
                if (!row)
                    continue;
                // The bounds are put in order first, so a row with 5 and 2 gives low 2 and high 5.
                const int low = std::min(row->min_spawn_num, row->max_spawn_num);
                const int high = std::max(row->min_spawn_num, row->max_spawn_num);
                // A fixed amount takes no draw, so the game's random stream is not moved on by it.
                const int amount = low == high ? low : engine::Random::Default().Range(low, high + 1);
                rewards.push_back({row, amount, ResourceOf(*row)});
            }
        } else if (pig) {
            engine::Log::Error("PiggyBankManager: no chest \"" + pig->chest_id + "\" for bank " + pig->id);
        }
        // Pushed even for a missing row or chest, as an empty list; skipping it would shift the
        // rewards of all later banks by one.
        s_rewards.push_back(std::move(rewards));
    }
    // Registered after the rewards are drawn, so a purchase reported straight away finds them.
    bridge->RegisterOnPurchaseListener(this,
                                       [this](const std::string& sku) { OnPurchaseSuccessListener(sku); });
}

// Answers the current row and also repairs the saved index in place: with 6 rows, a stored 9
// becomes 5. Callers that read savingPigLevel directly rely on this having run. Null when the
// table is empty or no core data is loaded.
RowPtr<PigData> PiggyBankManager::CurrentPigData() {
    const auto& rows = DataManager::pigDataList;
    SavedDataManager::PlayerCoreData* core = Core();
    if (rows.empty() || !core)
        return nullptr;
    const int last = static_cast<int>(rows.size()) - 1;
    core->savingPigLevel = std::clamp(core->savingPigLevel, 0, last);
    return rows[static_cast<size_t>(core->savingPigLevel)];
}

bool PiggyBankManager::isCoinPiggy() {
    const SavedDataManager::PlayerCoreData* core = Core();
    return !core || core->savingPigLevel < COIN_BANKS;
}

// A cash bank has a fixed bound. A coin bank scales with the player: its factor times the current
// level's pig_gold, so 0.5 times 5 is 2.5 and rounds to 2. Without level data the bound is 0.
int PiggyBankManager::CurrentUpperBound() {
    const RowPtr<PigData> row = CurrentPigData();
    if (!row)
        return 0;
    if (!isCoinPiggy())
        return row->cash;
    const Progression* progression = Progression::Instance();
    const auto& level = progression ? progression->CurrentLevelData() : nullptr;
    const int pig_gold = level ? level->pig_gold : 0;
    // Halves go to the even integer.
    return engine::Mathf::RoundToInt(row->gold * static_cast<float>(pig_gold));
}

// A bound of 0 counts as full even with nothing saved, so AddCoinToSavingPig then adds nothing.
bool PiggyBankManager::IsFull() {
    return CurrentSavedAmount() >= CurrentUpperBound();
}

bool PiggyBankManager::IsHalf() {
    // Compared in floating point so an odd bound isn't cut down: for 1001 the half is 500.5, which
    // 500 misses and 501 reaches.
    return static_cast<float>(CurrentUpperBound()) * 0.5f <= static_cast<float>(CurrentSavedAmount());
}

bool PiggyBankManager::IsUnlocked() {
    return Progression::CurrentPlayerLevel() >= UNLOCK_LEVEL;
}

int PiggyBankManager::CurrentSavedAmount() {
    const SavedDataManager::PlayerCoreData* core = Core();
    return core ? core->savedCoinAmount : 0;
}

bool PiggyBankManager::IsFreeBreak() {
    const Progression* progression = Progression::Instance();
    const RowPtr<VIPData> vip = progression ? progression->CurrentVIPData() : nullptr;
    const SavedDataManager::PlayerCoreData* core = Core();
    // piggy_bank counts banks from 1 and the saved level from 0, hence the + 1: a value of 2 frees
    // the banks at index 0 and 1.
    return vip && core && vip->piggy_bank >= core->savingPigLevel + 1;
}

// Calls CurrentPigData before reading the index, since that call clamps it. The result refers into
// s_rewards and holds only until the rewards are drawn again.
const std::vector<PiggyBankManager::PigReward>& PiggyBankManager::CurrentRewards() {
    static const std::vector<PigReward> none;
    const SavedDataManager::PlayerCoreData* core = Core();
    if (!core || !CurrentPigData())
        return none;
    const auto level = static_cast<size_t>(core->savingPigLevel);
    return level < s_rewards.size() ? s_rewards[level] : none;
}

void PiggyBankManager::AddCoinToSavingPig(int amount) {
    SavedDataManager::PlayerCoreData* core = Core();
    // Fullness is tested before adding and the amount isn't cut to fit: 990 of 1000 plus 50 gives
    // 1040, and further coins are refused. The event is raised even when nothing was added.
    if (core && amount > 0 && !IsFull())
        core->savedCoinAmount += amount;
    OnCoinAddedToPiggyBankEvent.Raise();
}

void PiggyBankManager::OnBreakSavingPigButtonClick() {
    const RowPtr<PigData> pig = CurrentPigData();
    if (!pig || CurrentSavedAmount() <= 0)
        return;
    if (IsFreeBreak()) {
        // A free break goes straight to the purchase handler, so it pays and advances exactly like
        // a bought one, without network or billing.
        OnPurchaseSuccessListener(pig->product_id);
        return;
    }
    if (!Platform::CheckNetworkAccess()) {
        CurrencyOffers::ShowToast("6");
        return;
    }
    Platform::Billing(pig->product_id);
    // In test mode success is reported from here, right after the billing call.
    if (Platform::IsTestMode())
        if (Platform* bridge = Platform::Instance())
            bridge->OnPurchaseSuccess(pig->product_id);
}

void PiggyBankManager::OnPurchaseSuccessListener(const std::string& skuID) {
    const RowPtr<PigData> pig = CurrentPigData();
    // The listener is told of purchases by product, so a SKU other than the current bank's is
    // ignored.
    if (!pig || skuID != pig->product_id)
        return;
    // Must run before the level is raised, because GiveReward reads the current bank; afterwards
    // it would pay the next bank's rewards.
    const Payout payout = GiveReward();
    SavedDataManager::PlayerCoreData* core = Core();
    // The last bank has no successor and stays current, so it can be filled and broken again.
    if (core && core->savingPigLevel < static_cast<int>(DataManager::pigDataList.size()) - 1)
        ++core->savingPigLevel;
    ++m_breaks;
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogPiggyBankRechargeEvent("Recharge_" + skuID);
    // Raised last, so listeners that query the manager see the amount at zero and the new bank in
    // place.
    OnPiggyBankBrokenEvent.Raise(payout);
}

PiggyBankManager::Payout PiggyBankManager::GiveReward() {
    Payout payout;
    SavedDataManager::PlayerCoreData* core = Core();
    if (!core)
        return payout;
    const RowPtr<PigData> pig = CurrentPigData();
    payout.product = pig ? pig->product_id : std::string();
    // Chosen after CurrentPigData has clamped the index, since isCoinPiggy reads the stored level
    // as it is.
    const PlayerResourceType content =
        isCoinPiggy() ? PlayerResourceType::PrimaryCurrency : PlayerResourceType::PremiumCurrency;
    if (core->savedCoinAmount > 0) {
        AddPendingResource(content, core->savedCoinAmount);
        payout.resources.emplace_back(content, core->savedCoinAmount);
    }
    core->savedCoinAmount = 0;
    // A reward of the same type as the content gets its own payout entry: 500 saved coins and a
    // reward of 200 book 700 as pending, then are paid as 500 and 200.
    for (const PigReward& reward : CurrentRewards()) {
        if (reward.amount <= 0)
            continue;
        if (reward.resource) {
            AddPendingResource(*reward.resource, reward.amount);
            payout.resources.emplace_back(*reward.resource, reward.amount);
        } else if (auto* pending = PendingMapOf(reward.row->reward_type)) {
            (*pending)[reward.row->reward_id] += reward.amount;  // delivered into the machine later
        }
    }
    // The bank's resources are paid at once (the dialog flies them); its coins, prizes and badges wait
    // for the pending delivery.
    for (const auto& [type, amount] : payout.resources)
        PayPendingResource(type, amount);
    return payout;
}

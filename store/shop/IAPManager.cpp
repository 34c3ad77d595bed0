/*
 * Builds the shop's cash and coin rows from the data tables, grants store purchases and runs the
 * free-coin countdown. A purchase arrives from the platform as a product id and is matched against
 * the cash rows. Claiming free coins marks them claimed in the save and asks TimeManager for the
 * time; its answer fixes the start date and subscribes to the game's time updates, which refresh
 * the remaining-time text until the countdown ends and the coins can be claimed again. The start
 * and the claimed flag are saved, so a countdown resumes after a restart.
 */
#include "store/shop/IAPManager.h"

#include <algorithm>
#include <cctype>

#include "app/framework/time/TimeManager.h"
#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "app/startup/GameShell.h"
#include "data/clocks/DateTimeUtilities.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "store/shop/ShopDialog.h"

using engine::DateTime;
using engine::Log;

// ---- rows ----

void ShopRow::Initialize(int index) {
    if (!data)
        return;
    const RowPtr<ChestData> chest = DataManager::GetChestDataByID(data->chest_id);
    const RowList<ChestRewardData> rewards =
        chest ? DataManager::GetChestRewardDataListByChestGroupID(chest->rewards_group_id)
              : RowList<ChestRewardData>{};
    // Logged but not fatal: the row still gets its price and position below, with amounts of 0.
    if (!chest || rewards.empty())
        Log::Error("ShopData " + data->id + ": no reward rows for chest \"" + data->chest_id + "\"");
    // Exactly one of coin and cash is filled, and the reward loop and the purchase listener use
    // that to tell the kinds apart. Other types get neither.
    if (data->type == ShopDataType::Coin)
        coin = ShopCoinData{index, 0, data->cash_price};
    else if (data->type == ShopDataType::Cash)
        cash = ShopCashData{index, 0, 0, data->dollor_price, data->ad_free};
    else
        return;
    for (const RowPtr<ChestRewardData>& reward : rewards) {
        // The first reward that is missing or not a player resource ends the loop; amounts read
        // before it stay.
        if (!reward || reward->reward_type != ChestRewardType::PlayerResource) {
            Log::Error("ShopData " + data->id + ": a reward of chest \"" + data->chest_id +
                       "\" is not a player resource");
            break;
        }
        const std::optional<PlayerResourceType> type = ParseEnum<PlayerResourceType>(reward->reward_id);
        // The shop shows one fixed amount: the row's minimum.
        const int amount = reward->min_spawn_num;
        // Amounts are assigned, not summed, so a second row of the same resource replaces the
        // first. A resource that does not fit the row's kind, or an id that does not parse, is
        // passed over.
        if (coin && type == PlayerResourceType::PrimaryCurrency)
            coin->coinAmount = amount;
        else if (cash && type == PlayerResourceType::VIPPoints)
            cash->vipPointsAmount = amount;
        else if (cash && type == PlayerResourceType::PremiumCurrency)
            cash->cashAmount = amount;
    }
}

// Orders ids the way a reader would: "pack_2" comes before "pack_10", because the digit runs 2 and
// 10 are compared as numbers while the rest goes character by character.
bool IAPManager::NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // The cast matters: isdigit is undefined for negative char values, which bytes above 127
        // can be.
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            // Compare the runs as numbers: without leading zeros, the longer run is the larger.
            std::string_view ra(a.data() + i, ei - i), rb(b.data() + j, ej - j);
            // One digit is always kept, so "000" becomes "0" and not an empty run. Comparing the
            // digits as text also means that a very long number cannot overflow.
            while (ra.size() > 1 && ra.front() == '0')
                ra.remove_prefix(1);
            while (rb.size() > 1 && rb.front() == '0')
                rb.remove_prefix(1);
            if (ra.size() != rb.size())
                return ra.size() < rb.size();
            if (ra != rb)
                return ra < rb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One string has run out: the one with less left sorts first, so "pack" comes before "pack_2".
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    // Reached by ids that differ at most in leading zeros. Plain comparison puts "a02" before
    // "a2", so different ids never count as equal and the order does not depend on the table's.
    return a < b;
}

std::vector<ShopRow> IAPManager::BuildGroup(ShopDataType type) {
    std::vector<ShopRow> group;
    // Dropping null rows here is what lets the sort below and the purchase listener use data
    // without a check.
    for (const RowPtr<ShopData>& data : DataManager::GetShopDataListByShopDataType(type))
        if (data)
            group.push_back(ShopRow{data, std::nullopt, std::nullopt});
    std::stable_sort(group.begin(), group.end(),
                     [](const ShopRow& a, const ShopRow& b) { return NaturalLess(a.data->id, b.data->id); });
    // Runs after the sort because each row stores its final position as its index, the same index
    // that CashRow and CoinRow take.
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i].Initialize(static_cast<int>(i));
    return group;
}

// Gives null for an index outside the group. The pointer refers into the vector and is valid until
// the group is rebuilt.
const ShopRow* IAPManager::CashRow(int index) const {
    return index >= 0 && index < static_cast<int>(shopData_CashGroup.size()) ? &shopData_CashGroup[index]
                                                                             : nullptr;
}

const ShopRow* IAPManager::CoinRow(int index) const {
    return index >= 0 && index < static_cast<int>(shopData_CoinGroup.size()) ? &shopData_CoinGroup[index]
                                                                             : nullptr;
}

// ---- start-up and store purchases ----

void IAPManager::AttemptToInitialize() {
    TimeManager::OnGetNetworkTimeSuccessfully.Add(this, &IAPManager::OnGetNetworkSuccessfullyListener);
    // Built before the purchase listener is registered, so a purchase reported straight away finds
    // its row.
    shopData_CashGroup = BuildGroup(ShopDataType::Cash);
    if (Platform* bridge = Platform::Instance())
        bridge->RegisterOnPurchaseListener(
            this, [this](const std::string& sku) { OnPurchaseSuccessListener_PurchaseCash(sku); });
    else
        Log::Error("IAPManager: no host bridge; store purchases cannot be granted");
    shopData_CoinGroup = BuildGroup(ShopDataType::Coin);
}

void IAPManager::OnPurchaseSuccessListener_PurchaseCash(const std::string& skuID) {
    for (const ShopRow& row : shopData_CashGroup) {
        // A product id that matches no cash row grants nothing and logs no event.
        if (!row.cash || row.data->product_id != skuID)
            continue;
        PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, row.cash->cashAmount,
                               PlayerResourceChangeType::TradeIn);
        PlayerStats::AddAmount(PlayerResourceType::VIPPoints, row.cash->vipPointsAmount,
                               PlayerResourceChangeType::TradeIn);
        // The product id reaches the preference store only as a bound value of its key.
        FlurryAnalysis::Instance()->LogEventOnce("Recharge", "Recharge_Shop", "FirstRecharge_" + skuID,
                                                 "FirstRecharge_" + skuID);
        FlurryAnalysis::Instance()->LogCashRechargeEvent("Recharge_" + skuID);
    }
}

// ---- free coins ----

namespace {

SavedDataManager::PlayerSave::Record* SaveRecord() {
    auto* save = SavedDataManager::playerSave();
    return save ? &save->record() : nullptr;
}

bool FreeCoinsClaimed() {
    const auto* record = SaveRecord();
    return record && record->isfreecoinclaimed();
}

}  // namespace

// The amount follows the player's current VIP row; without progression or a row it is 0.
int IAPManager::FreeCoinAmount() {
    const Progression* progression = Progression::Instance();
    const RowPtr<VIPData> vip = progression ? progression->CurrentVIPData() : nullptr;
    return vip ? vip->daily_bonus : 0;
}

bool IAPManager::IsFreeCoinCountdownOver() const {
    // Before the first time answer there is no current time and the countdown counts as over; the
    // saved claimed flag then decides whether the coins can be taken.
    return !currentTime || *currentTime >= ExpiryDate();
}

bool IAPManager::IsFreeCoinClaimable() const {
    return !FreeCoinsClaimed() && IsFreeCoinCountdownOver();
}

void IAPManager::set_FreeCoinTimeRemaining(const std::string& text) {
    freeCoinTimeRemaining = text;
    // The text is kept in any case, and pushed on just when the popup on top is the shop.
    if (auto* shop = dynamic_cast<ShopDialog*>(GUIPopup::CurrentPopup()))
        shop->UpdateFreeCoinTimeRemaining(text);
}

void IAPManager::SetShopCountdownState(FreeCoinCountdownState state) const {
    if (auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog()))
        shop->SetFreeCoinCountdownState(state);
}

bool IAPManager::OnFreeCoinClaimedClick() {
    auto* record = SaveRecord();
    if (!record || !IsFreeCoinClaimable())
        return false;
    // Zero means "claimed, start not known yet". It also discards the previous countdown's start,
    // which the time listener would otherwise reuse.
    record->set_freecoinstarttime(0);
    // Must be set before the time request: the listener ignores an answer while the coins are
    // unclaimed and no countdown is running.
    record->set_isfreecoinclaimed(true);
    SetShopCountdownState(FreeCoinCountdownState::Timing);
    // The countdown starts from the time source's answer, which comes at once from the clock.
    if (TimeManager* time = TimeManager::Instance()) {
        time->set_IsGetNetworkTimeSuccessfully(false);
        time->GetTimeSync();
    }
    ++m_free_coins_taken;
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, FreeCoinAmount(),
                           PlayerResourceChangeType::BonusEvery12Hours);
    return true;
}

void IAPManager::OnGetNetworkSuccessfullyListener() {
    auto* record = SaveRecord();
    const TimeManager* time = TimeManager::Instance();
    if (!record || !time)
        return;
    // The coins are waiting to be taken, so there is nothing to time.
    if (!record->isfreecoinclaimed() && IsFreeCoinCountdownOver())
        return;
    // A saved start other than zero is a countdown from before, possibly from an earlier run, and
    // is continued instead of restarted.
    if (record->freecoinstarttime() == 0)
        record->set_freecoinstarttime(time->DateTime().ToBinary());
    try {
        m_start_date = DateTime::FromBinary(record->freecoinstarttime());
    } catch (const std::exception& e) {
        // A damaged start restarts the countdown now rather than blocking the free coins for good.
        Log::Warning(std::string("IAPManager: the saved free-coin start is no date (") + e.what() + ")");
        m_start_date = time->DateTime();
        record->set_freecoinstarttime(m_start_date.ToBinary());
    }
    // Set before subscribing, so IsFreeCoinCountdownOver has a real time to compare even before
    // the first update.
    currentTime = time->DateTime();
    SubscribeTimeUpdates();
}

void IAPManager::SubscribeTimeUpdates() {
    // Each time answer leads here; the flag keeps the listener from being added again while a
    // countdown is running.
    if (m_time_subscribed)
        return;
    m_time_subscribed = true;
    GameShell::OnTimeChangeEvent.Add(this, &IAPManager::OnTimeUpdateListener);
}

void IAPManager::OnTimeUpdateListener() {
    // The countdown follows the clock: time the game spent paused or slowed counts in full.
    currentTime = DateTime::Now();
    // Refreshed before the end check, so the last update also reaches the text.
    set_FreeCoinTimeRemaining(
        DateTimeUtilities::get_formatted_time_remaining(*currentTime, ExpiryDate(), false));
    if (!IsFreeCoinCountdownOver())
        return;
    if (auto* record = SaveRecord())
        record->set_isfreecoinclaimed(false);
    SetShopCountdownState(FreeCoinCountdownState::TimeEnd);
    GameShell::OnTimeChangeEvent.Remove(this, &IAPManager::OnTimeUpdateListener);
    // Reset along with the removal; otherwise the next claim's countdown would never subscribe.
    m_time_subscribed = false;
}

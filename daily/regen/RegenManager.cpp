/*
 * Grants free coins up to a wallet limit along two paths. While the game runs, a coroutine calls
 * TickOnlineSecond, which counts down, publishes the time left and adds one coin at zero. On
 * resume, handle_offline_item_regen turns the time since log-off into coins and publishes the
 * number. Both paths read the rates, the limit and the wallet afresh each time, so upgrades and
 * spending take effect at the next calculation.
 */
#include "daily/regen/RegenManager.h"

#include <algorithm>
#include <cmath>

#include "app/startup/SessionManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/LogoffTimeTracking.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"

namespace {

// Without a progression this gives 0, which the callers raise to 1, so the division by a rate
// further down is never by zero.
float Upgrade(UpgradeType type) {
    const Progression* progression = Progression::Instance();
    return progression ? progression->GetUpgradePropertyByType(type) : 0.0f;
}

// A rate below 2 seconds reads as 1 (truncated toward zero first).
int RateOf(UpgradeType type) {
    const int rate = static_cast<int>(Upgrade(type));
    return rate < 2 ? 1 : rate;
}

int WalletCoins() {
    return PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
}

}  // namespace

int RegenManager::OnlineRegenRate() {
    return RateOf(UpgradeType::OnlineCoinsRegenRate);
}

int RegenManager::OfflineRegenRate() {
    return RateOf(UpgradeType::OfflineCoinsRegenRate);
}

int RegenManager::RegenLimit() {
    return std::max(static_cast<int>(Upgrade(UpgradeType::CoinRegenLimit)), 1);
}

int RegenManager::CoinsToMaxRegen() {
    return std::max(0, RegenLimit() - WalletCoins());
}

engine::DateTime RegenManager::LastRegenCalculationTime() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // The zero date lies so far back that the check for a recent calculation lets the first one
    // through.
    return save ? save->GetLastRegenCalculationTime() : engine::DateTime();
}

void RegenManager::AttemptToInitialize() {
    SessionManager::OnApplicationResumeEvent().Add(this, &RegenManager::OnResume);
    m_seconds_until_next_regen = OnlineRegenRate();
    StartCoroutine(OnlineRegenRoutine(), "OnlineRegen");
}

engine::Routine RegenManager::OnlineRegenRoutine() {
    for (;;) {
        // Game time: the count-down stands still while the game clock does.
        co_await engine::WaitForSeconds{1.0f};
        TickOnlineSecond();
    }
}

void RegenManager::TickOnlineSecond() {
    // Checked every second, so coins gained elsewhere also stop the count-down.
    if (WalletCoins() >= RegenLimit()) {
        // At the limit the count-down starts afresh once the coins fall below it.
        m_seconds_until_next_regen = OnlineRegenRate();
        on_regen_timer_update_event.Raise(HIDE_TIMER_TEXT_DEFAULT);
        return;
    }
    // A rate lowered by an upgrade shortens a count-down already under way.
    m_seconds_until_next_regen = std::min(m_seconds_until_next_regen, OnlineRegenRate()) - 1;
    // With a rate of 30 the listeners see 29 down to 0, and the coin follows the 0 in the same
    // tick. If an upgrade cuts the rate to 20 with 27 left, the next value is 19.
    on_regen_timer_update_event.Raise(m_seconds_until_next_regen);
    if (m_seconds_until_next_regen > 0)
        return;
    // Reset before the coin is added, so wallet listeners already see the new count-down.
    m_seconds_until_next_regen = OnlineRegenRate();
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, 1, PlayerResourceChangeType::RegenOnline);
}

void RegenManager::OnResume(bool) {
    handle_offline_item_regen(0, true);
}

int RegenManager::handle_offline_item_regen(int /*multiplier*/, bool giveRewardImmediately) {
    // Read before the calculation below, which overwrites the stored time with now.
    const double since_last = (engine::DateTime::Now() - LastRegenCalculationTime()).TotalSeconds();
    // A difference of zero or less passes, so a clock set back does not block the calculation
    // until it catches up.
    if (since_last > 0.0 && since_last < OfflineRegenRate())
        return 0;  // the last calculation was too recent
    int coins = 0;
    if (WalletCoins() < RegenLimit()) {
        // This stores the calculation time even when the coins are not added here. A caller that
        // passes false must pay out the returned number itself, as another call within one period
        // returns 0.
        coins = num_items_regenerated_while_offline();
        if (coins >= 1 && giveRewardImmediately)
            PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, coins,
                                   PlayerResourceChangeType::RegenOffline);
    }
    on_offline_regen_event.Raise(coins);
    return coins;
}

int RegenManager::num_items_regenerated_while_offline() {
    const int coins = WalletCoins();
    const int limit = RegenLimit();
    if (coins >= limit)
        return 0;
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->record().set_lastregencalculationtime(
            SavedDataManager::PlayerSave::DateToText(engine::DateTime::Now()));
    LogoffTimeTracking* logoff = LogoffTimeTracking::Instance();
    if (!logoff)
        return 0;
    // Time away runs from the log-off date; the calculation time stored above only serves the
    // check for a recent run.
    const double away = (engine::DateTime::Now() - logoff->LogoffTime()).TotalSeconds();
    // Single precision and truncated, as the count always was; a clock set back gives nothing.
    const float periods = std::max(static_cast<float>(away) / static_cast<float>(OfflineRegenRate()), 0.0f);
    // Compared as floats first, because converting a float too large for an int is undefined. With
    // limit 100, wallet 90, rate 60 and 1500 seconds away, 25 periods are earned and the return
    // below cuts them to 10.
    const int earned = periods >= static_cast<float>(limit) ? limit : static_cast<int>(periods);
    // However far the clock was set forward, the grant fills the wallet only up to the limit.
    return coins + earned > limit ? limit - coins : earned;
}

engine::DateTime RegenManager::time_to_max_regen_offline() const {
    int ignored = 0;
    return time_to_max_regen_offline(ignored);
}

engine::DateTime RegenManager::time_to_max_regen_offline(int& coins_regenerated) const {
    // At the limit this is 0 and the result is the current time. Otherwise part minutes round up:
    // 10 coins at 100 seconds each are 1000 seconds, or 17 minutes.
    coins_regenerated = CoinsToMaxRegen();
    const double minutes =
        std::ceil(static_cast<double>(coins_regenerated) * static_cast<double>(OfflineRegenRate()) / 60.0);
    return engine::DateTime::Now().AddMinutes(minutes);
}

void RegenManager::debug_regen() {
    const int coins = CoinsToMaxRegen();
    if (coins > 0)
        PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, coins, PlayerResourceChangeType::Debug);
    // Raised even when the wallet was full, with 0, as the offline calculation does.
    on_offline_regen_event.Raise(coins);
}

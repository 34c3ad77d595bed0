#pragma once
#include "app/modules/Module.h"
#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"

/// Free coins over time: while the game runs one coin every `OnlineRegenRate` seconds of game time, and
/// for the time away (paused or closed) one coin every `OfflineRegenRate` seconds, both only up to
/// `RegenLimit` coins in the wallet. The rates and the limit are upgrade values of the progression.
/// Publishes every game second the seconds left until the next coin (-1 at or above the limit).
class RegenManager : public Module<RegenManager> {
    DECLARE_COMPONENT(RegenManager)
public:
    /// The value sent when no coin is pending.
    static constexpr int HIDE_TIMER_TEXT_DEFAULT = -1;
    static constexpr const char* LAST_REGEN_CALCULATION_TIME_SAVE_KEY = "LastRegenCalculationTime";

    /// Seconds left until the next online coin, or -1 at or above the limit; every game second.
    static inline engine::Event<int> on_regen_timer_update_event;
    /// The coins every offline calculation found.
    static inline engine::Event<int> on_offline_regen_event;

    /// Seconds of game time between two online coins (at least 1).
    static int OnlineRegenRate();
    /// Seconds away for one coin (at least 1).
    static int OfflineRegenRate();
    /// The wallet regeneration fills up to (at least 1).
    static int RegenLimit();
    /// Coins still to regenerate before the limit.
    static int CoinsToMaxRegen();
    /// When the last offline calculation ran (the zero date when never).
    static engine::DateTime LastRegenCalculationTime();

    /// The coins earned away since the last pause or quit, capped at the limit; with
    /// `giveRewardImmediately` they go into the wallet at once. 0 when the last calculation lies less
    /// than one offline period back. `multiplier` is not used.
    int handle_offline_item_regen(int multiplier = 1, bool giveRewardImmediately = false);
    /// The raw calculation: coins for the time since the log-off date, capped at the limit; stores now as
    /// the calculation time (nothing when the wallet is at the limit).
    int num_items_regenerated_while_offline();
    /// When offline regeneration would fill the wallet to the limit.
    engine::DateTime time_to_max_regen_offline() const;
    engine::DateTime time_to_max_regen_offline(int& coins_regenerated) const;
    /// Developer operation: fills the wallet to the limit.
    void debug_regen();

    int seconds_until_next_regen() const { return m_seconds_until_next_regen; }
    /// One second of the online count-down (the routine calls it once per game second).
    void TickOnlineSecond();

protected:
    void AttemptToInitialize() override;

private:
    engine::Routine OnlineRegenRoutine();
    void OnResume(bool);

    int m_seconds_until_next_regen = 1;
};

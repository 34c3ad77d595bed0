#pragma once
#include "rewards/boosts/TimedBoostBase.h"

/// The offline-regeneration boost: while it runs, the regeneration limit and the coins regenerated
/// away grow by whole factors; 0 each otherwise. Before every save it also keeps the seconds it had
/// left when the game stopped.
class TimedBoostOfflineRegen : public TimedBoostBase {
    DECLARE_COMPONENT(TimedBoostOfflineRegen)
public:
    static constexpr const char* LOGOFF_TIME_REMAINING_KEY = "TimedBoostOfflineRegen.LogoffTimeRemaining";

    int m_factor_regen_limit_increase = 20;
    int m_factor_regen_extra_coins_offline = 1;

    int ActiveFactorRegenLimitIncrease() const { return m_active_factor_regen_limit_increase; }
    int ActiveFactorRegenExtraCoinsOffline() const { return m_active_factor_regen_extra_coins_offline; }
    float SecondsRemainingAtLogoff() const;

    void init() override;
    void load() override;

protected:
    void on_activate() override;
    void on_deactivate() override;

private:
    void on_before_save_listener();
    void set_active_factors();

    int m_active_factor_regen_limit_increase = 0;
    int m_active_factor_regen_extra_coins_offline = 0;
};

/*
 * Keeps two whole-number bonuses in step with the boost and stores the seconds left before each
 * save. The bonuses are worked out on activation and also on load, so a boost that is still
 * running has them before the first poll.
 */
#include "rewards/boosts/TimedBoostOfflineRegen.h"

#include "app/startup/GameShell.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"

void TimedBoostOfflineRegen::set_active_factors() {
    // The cast drops the fraction: at multiplier 1.5 a factor of 20 gives 30, but a factor of 1
    // stays 1.
    m_active_factor_regen_limit_increase =
        static_cast<int>(m_current_factor_multiplier * static_cast<float>(m_factor_regen_limit_increase));
    m_active_factor_regen_extra_coins_offline = static_cast<int>(
        m_current_factor_multiplier * static_cast<float>(m_factor_regen_extra_coins_offline));
}

void TimedBoostOfflineRegen::init() {
    TimedBoostBase::init();
    // Owned by this boost: the listener goes with it.
    GameShell::on_before_save_event.Add(this, &TimedBoostOfflineRegen::on_before_save_listener);
}

void TimedBoostOfflineRegen::load() {
    TimedBoostBase::load();
    // Only a running boost carries factors; an ended one rests at 0 until it runs again.
    update_seconds_remaining();
    if (m_seconds_remaining > 0.0f)
        set_active_factors();
}

float TimedBoostOfflineRegen::SecondsRemainingAtLogoff() const {
    // Reads the stored value, not the live countdown; without a record or an entry it is 0.
    const SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    return record ? record->get_float(LOGOFF_TIME_REMAINING_KEY, 0.0f) : 0.0f;
}

void TimedBoostOfflineRegen::on_before_save_listener() {
    // The cached seconds are only as fresh as their last update, so they are recomputed before
    // being written.
    update_seconds_remaining();
    if (SavedDataManager::PlayerSave* record = SavedDataManager::playerSave())
        record->set_float(LOGOFF_TIME_REMAINING_KEY, m_seconds_remaining);
}

void TimedBoostOfflineRegen::on_activate() {
    set_active_factors();
    TimedBoostBase::on_activate();
}

void TimedBoostOfflineRegen::on_deactivate() {
    // Cleared before the base raises its event, so listeners read 0.
    m_active_factor_regen_limit_increase = 0;
    m_active_factor_regen_extra_coins_offline = 0;
    TimedBoostBase::on_deactivate();
}

/*
 * Runs a boost against an absolute end date: adding time moves the date, and the seconds left are
 * recomputed from it and the clock. update_is_active compares those cached seconds with the active
 * flag and runs a hook only when they disagree. It does not read the clock itself, so
 * update_seconds_remaining has to run before it. init builds the keys that load and save use, so
 * it comes before both.
 */
#include "rewards/boosts/TimedBoostBase.h"

#include <algorithm>

#include "data/clocks/DateTimeUtilities.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "rewards/boosts/BoostManager.h"

void TimedBoostBase::trigger(float factor_multiplier) {
    // A factor that is not larger only adds time: with 2 in force, a trigger of 1.5 keeps 2.
    // m_is_active is not set here, so a later poll can call on_activate again; overrides must give
    // the same result when repeated.
    if (factor_multiplier > m_current_factor_multiplier) {
        m_current_factor_multiplier = factor_multiplier;
        on_activate();
    }
    add_seconds(DefaultSecondsToAdd());
    BoostManager::RequestUpdateCheck();
}

void TimedBoostBase::add_seconds(float seconds) {
    // Running or not is decided on the clock now, not on the last poll.
    update_seconds_remaining();
    // With 40 seconds left, adding 60 gives 100; a boost that ended an hour ago gets 60 from now.
    if (m_seconds_remaining > 0.0f)
        m_end_time = m_end_time.AddSeconds(seconds);
    else
        m_end_time = engine::DateTime::Now().AddSeconds(seconds);
    update_seconds_remaining();
}

void TimedBoostBase::deactivate() {
    m_current_factor_multiplier = 1.0f;
    m_end_time = engine::DateTime();
    // m_is_active is left as it is, so the next update_is_active sees the difference and runs
    // on_deactivate.
    m_seconds_remaining = 0.0f;
}

void TimedBoostBase::init() {
    BoostBase::init();
    m_display_default_duration = DateTimeUtilities::get_formatted_time_span(DefaultSecondsToAdd(), true);
    const std::string name(BoostTypeName(m_type));
    m_save_key_end_time = name + ".EndTime";
    m_save_key_factor_multiplier = name + ".FactorMultiplier";
    // load does not set this flag either, so a restored boost with time left counts as a change at
    // the first poll and gets its activation step.
    m_is_active = false;
}

void TimedBoostBase::load() {
    const SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    if (!record)
        return;
    m_end_time = record->get_date(m_save_key_end_time, engine::DateTime());
    m_current_factor_multiplier = record->get_float(m_save_key_factor_multiplier, 1.0f);
    update_seconds_remaining();
    if (m_seconds_remaining > 0.0f)
        BoostManager::RequestUpdateCheck();
}

void TimedBoostBase::save() {
    SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    if (!record)
        return;
    record->set_date(m_save_key_end_time, m_end_time);
    record->set_float(m_save_key_factor_multiplier, m_current_factor_multiplier);
}

void TimedBoostBase::update_seconds_remaining() {
    const double left = (m_end_time - engine::DateTime::Now()).TotalSeconds();
    m_seconds_remaining = static_cast<float>(std::max(0.0, left));
}

bool TimedBoostBase::update_is_active() {
    const bool active = m_seconds_remaining > 0.0f;
    if (active == m_is_active)
        return false;
    // Set before the hooks, so a listener that reads IsActive during the event sees the new state.
    m_is_active = active;
    if (active)
        on_activate();
    else
        on_deactivate();
    return true;
}

void TimedBoostBase::on_activate() {
    on_boost_active_changed_event.Raise(true);
}

void TimedBoostBase::on_deactivate() {
    on_boost_active_changed_event.Raise(false);
}

/*
 * Works out at start-up whether the player is new and still within the first day, and keeps
 * today's start-up date. The new-player answer is loaded first because it decides whether the
 * first start-up date is written or read. Resume refreshes the start-up date; a new session ends
 * the new-player state.
 */
#include "root/startup/StateScript.h"

#include "root/startup/AppMain.h"
#include "app/startup/SessionManager.h"
#include "data/save/TimeUtility.h"

using engine::DateTime;

bool StateScript::IsNewPlayer() {
    if (!s_are_new_player_values_loaded)
        load_new_player_values();
    return s_is_new_player;
}

void StateScript::load_new_player_values() {
    if (s_are_new_player_values_loaded)
        return;
    // Set before the lookup, so the save is asked once per run and a log-off date written later
    // cannot change the answer.
    s_are_new_player_values_loaded = true;
    if (!TimeUtility::has_date_with_key(TimeUtility::LOGOFF_TIME)) {
        s_is_new_player = true;
        s_is_first_app_session = true;
    }
}

void StateScript::update_and_save_startup_time() {
    const DateTime now = DateTime::Now();
    // Only calendar days are compared: 23:59 and 00:01 count as different days.
    if (s_startup_time.Date() != now.Date()) {
        s_startup_time = now;
        TimeUtility::save_date_with_key(TimeUtility::STARTUP_TIME_KEY, s_startup_time);
    }
}

void StateScript::ResetStatics() {
    s_is_first_app_session = false;
    s_are_new_player_values_loaded = false;
    s_is_new_player = false;
    s_is_first_day = false;
    s_startup_time = DateTime();
}

void StateScript::AttemptToInitialize() {
    load_new_player_values();
    s_startup_time = TimeUtility::get_date_from_key(TimeUtility::STARTUP_TIME_KEY, DateTime());
    update_and_save_startup_time();
    const DateTime now = DateTime::Now();
    if (s_is_new_player) {
        TimeUtility::save_date_with_key(FIRST_STARTUP_DATE_KEY, now);
        s_is_first_day = true;
    } else {
        const DateTime first = TimeUtility::get_date_from_key(FIRST_STARTUP_DATE_KEY, DateTime());
        // The window is 24 hours, not a calendar day: a first start at 20:00 still counts at 19:00
        // the next day (23 hours), but not at 20:00.
        s_is_first_day = (now - first).TotalHours() < 24.0;
    }
    AppMain::on_before_save_event.Add(this, &StateScript::OnBeforeSave);
    SessionManager::OnApplicationResumeEvent().Add(this, &StateScript::OnResume);
    SessionManager::OnNewSessionCleanUpEvent().Add(this, &StateScript::OnNewSessionCleanUp);
}

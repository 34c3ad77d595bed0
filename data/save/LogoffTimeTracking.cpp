/*
 * Remembers when the player last left: Init loads the stored date and hands the object to the
 * session binder, and the pause and quit listeners both lead to save, which stamps the current
 * time.
 */
#include "data/save/LogoffTimeTracking.h"

#include <utility>

#include "data/save/TimeUtility.h"

namespace {
LogoffTimeTracking::SessionBinder& Binder() {
    static LogoffTimeTracking::SessionBinder binder;
    return binder;
}
}  // namespace

void LogoffTimeTracking::SetSessionBinder(SessionBinder binder) {
    Binder() = std::move(binder);
}

engine::DateTime LogoffTimeTracking::LogoffTime() {
    if (!m_is_initialized)
        Init();
    return m_logoff_time;
}

void LogoffTimeTracking::Init() {
    if (m_is_initialized)
        return;
    // Set before load and the binder run, so a binder that calls LogoffTime or save does not enter
    // Init again.
    m_is_initialized = true;
    load();
    // A binder set after this point is not called, because Init does its work once.
    if (const SessionBinder& binder = Binder())
        binder(*this);
}

void LogoffTimeTracking::load() {
    m_logoff_time = TimeUtility::get_date_from_key(TimeUtility::LOGOFF_TIME, engine::DateTime::Now());
}

void LogoffTimeTracking::save() {
    if (!m_is_initialized)
        Init();
    m_logoff_time = engine::DateTime::Now();
    TimeUtility::save_date_with_key(TimeUtility::LOGOFF_TIME, m_logoff_time);
}

void LogoffTimeTracking::on_application_pause_listener(bool /*start_new_session_on_next_resume*/) {
    save();
}

void LogoffTimeTracking::on_application_quit_listener() {
    save();
}

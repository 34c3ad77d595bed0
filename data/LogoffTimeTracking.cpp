// Minimal version; replaced by the full class.
#include "data/LogoffTimeTracking.h"

#include "app/SessionManager.h"
#include "data/TimeUtility.h"

void LogoffTimeTracking::Init() {
    // A second call must stop here: it would read the date again and add another pair of
    // listeners.
    if (m_is_initialized)
        return;
    m_is_initialized = true;
    m_logoff_time = TimeUtility::get_date_from_key(TimeUtility::LOGOFF_TIME, engine::DateTime::Now());
    SessionManager::OnApplicationPauseEvent().Add(
        [this](bool resume) { on_application_pause_listener(resume); });
    SessionManager::OnApplicationQuitEvent().Add([this] { on_application_quit_listener(); });
}

engine::DateTime LogoffTimeTracking::LogoffTime() {
    // Loads the saved date on first use, so callers need no earlier Init.
    Init();
    return m_logoff_time;
}

void LogoffTimeTracking::save() {
    // The field and the saved record get the same instant.
    m_logoff_time = engine::DateTime::Now();
    TimeUtility::save_date_with_key(TimeUtility::LOGOFF_TIME, m_logoff_time);
}

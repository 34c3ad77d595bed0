#pragma once
#include <functional>

#include "app/modules/MSingletonNormal.h"
#include "engine/platform/DateTime.h"

/// Keeps the date of the last pause or quit under "logoff_time" in the save record. `Init` must run
/// before the game registers its own save-on-pause and save-on-quit listeners, so that the new date
/// is in the file written by that same save.
class LogoffTimeTracking : public MSingletonNormal<LogoffTimeTracking> {
public:
    /// Subscribes the tracker's listeners to the session's pause and quit events; called by `Init`.
    using SessionBinder = std::function<void(LogoffTimeTracking&)>;
    static void SetSessionBinder(SessionBinder binder);

    /// Runs `Init` if needed; the stored date, the time of loading when none was stored, or the
    /// date of the last pause or quit.
    engine::DateTime LogoffTime();
    void set_LogoffTime(engine::DateTime value) { m_logoff_time = value; }

    /// Once: loads the stored date and subscribes to the session's pause and quit events.
    void Init();
    void load();
    void save();
    void on_application_pause_listener(bool start_new_session_on_next_resume);
    void on_application_quit_listener();

    bool m_is_initialized = false;
    engine::DateTime m_logoff_time;
};

#pragma once
// Minimal version; replaced by the full class.
#include "app/MSingletonNormal.h"
#include "engine/platform/DateTime.h"

/// Keeps the date of the last pause or quit in the save record under "logoff_time".
class LogoffTimeTracking {
public:
    static LogoffTimeTracking* Instance() { return MSingletonNormal<LogoffTimeTracking>::Instance(); }

    void Init();
    engine::DateTime LogoffTime();

private:
    void save();
    void on_application_pause_listener(bool) { save(); }
    void on_application_quit_listener() { save(); }

    bool m_is_initialized = false;
    engine::DateTime m_logoff_time;
};

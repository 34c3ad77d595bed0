#pragma once
// Minimal version; replaced by the full class.
#include "app/Module.h"
#include "engine/platform/DateTime.h"

/// The game's date-time source; announces at start-up that it has a date-time.
class TimeManager : public Module<TimeManager> {
    DECLARE_COMPONENT(TimeManager)
public:
    static inline engine::Event<> OnGetNetworkTimeSuccessfully;
    static inline engine::Event<> OnGetNetworkTimeFailed;

    engine::DateTime DateTime() const { return m_date_time; }
    bool IsGetNetworkTimeSuccessfully() const { return m_success; }
    void GetTimeSync() {
        m_date_time = engine::DateTime::Now();
        m_success = true;
        OnGetNetworkTimeSuccessfully.Raise();
    }

protected:
    void AttemptToInitialize() override { GetTimeSync(); }

private:
    engine::DateTime m_date_time;
    bool m_success = false;
};

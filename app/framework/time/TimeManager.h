#pragma once
#include "app/modules/Module.h"
#include "engine/platform/DateTime.h"

/// The game's date-time source: a snapshot of the device's local clock taken at initialisation and
/// at every `GetTimeSync`, announced through `OnGetNetworkTimeSuccessfully`.
class TimeManager : public Module<TimeManager> {
    DECLARE_COMPONENT(TimeManager)

public:
    static inline engine::Event<> OnGetNetworkTimeSuccessfully;
    /// Never raised: the date-time always comes from the device clock.
    static inline engine::Event<> OnGetNetworkTimeFailed;

    const engine::DateTime& DateTime() const { return dateTime; }
    void set_DateTime(const engine::DateTime& value) { dateTime = value; }
    bool IsGetNetworkTimeSuccessfully() const { return m_is_get_network_time_successfully; }
    void set_IsGetNetworkTimeSuccessfully(bool value) { m_is_get_network_time_successfully = value; }

    /// Takes the device's local now, sets the success flag and raises the success event.
    void GetTimeSync();

protected:
    void AttemptToInitialize() override { GetTimeSync(); }

private:
    engine::DateTime dateTime;
    bool m_is_get_network_time_successfully = false;
};

/*
 * Copies the device clock and sets the flag before raising the event, so listeners find both up to
 * date.
 */
#include "app/framework/time/TimeManager.h"

void TimeManager::GetTimeSync() {
    dateTime = engine::DateTime::Now();
    m_is_get_network_time_successfully = true;
    OnGetNetworkTimeSuccessfully.Raise();
}

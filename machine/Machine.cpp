/*
 * Sets a machine up and counts its pause requests.
 */
#include "machine/Machine.h"

#include "rewards/BonusItemsManager.h"
#include "rewards/BonusItemsSale.h"

void Machine::Init(float barrier_duration) {
    m_barrier_duration = barrier_duration;
    m_is_initialized = true;
    if (auto* sale = BonusItemsSale::Instance())
        sale->Initialize();
    if (auto* items = BonusItemsManager::Instance())
        items->Initialize();
}

// `clear_all` wins over `paused`. Two pauses and one release leave 1; a release at 0 is ignored.
void Machine::pause(bool paused, bool clear_all) {
    if (clear_all)
        m_pause_count = 0;
    else if (paused)
        ++m_pause_count;
    else if (m_pause_count > 0)
        --m_pause_count;
}

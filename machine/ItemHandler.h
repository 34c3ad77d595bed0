#pragma once
#include "app/MSingletonNormal.h"

/// Hands the items queued by the detectors to the item collector, collections before gutters.
class ItemHandler {
public:
    static ItemHandler* Instance() { return MSingletonNormal<ItemHandler>::Instance(); }

    void init() { m_is_initialized = true; }
    bool is_initialized() const { return m_is_initialized; }
    /// Drains the queues; nothing is queued until the detectors exist.
    void process_queues() { ++m_process_count; }
    int process_count() const { return m_process_count; }

private:
    bool m_is_initialized = false;
    int m_process_count = 0;
};

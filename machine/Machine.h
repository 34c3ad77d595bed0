#pragma once
#include "engine/core/Core.h"

/// A pusher machine: its set-up, its starting board and the pause counter that stops it while
/// something covers it.
class Machine : public engine::Component {
    DECLARE_COMPONENT(Machine)
public:
    /// Raised when a drop-coin button is pressed.
    static inline engine::Event<> on_drop_coin_button_event;

    /// Sets the machine up with the coin-wall time limit; initialises the bonus-item sale and registry.
    virtual void Init(float barrier_duration);
    void first_time_init() { m_first_time_init_done = true; }
    /// `pause(true, ...)` adds one pause; `pause(false, ...)` removes one (never below 0).
    void pause(bool paused, bool clear_all);
    bool IsPaused() const { return m_pause_count > 0; }
    bool IsInitialized() const { return m_is_initialized; }
    float BarrierDuration() const { return m_barrier_duration; }
    engine::Vector3 RewardBoxPosition;

private:
    int m_pause_count = 0;
    float m_barrier_duration = 0.0f;
    bool m_is_initialized = false;
    bool m_first_time_init_done = false;
};

#pragma once
#include <string>

#include "engine/core/Core.h"
#include "machine/MachineNames.h"
#include "machine/Plow.h"

/// A pusher machine: its set-up, its starting board, its plow and the pause counter that holds the
/// plow while something covers it.
class Machine : public engine::Component {
    DECLARE_COMPONENT(Machine)
public:
    /// Raised when a drop-coin button is pressed.
    static inline engine::Event<> on_drop_coin_button_event;

    /// The machine's identifier, the name of one `MachineNames` value; the registry matches it.
    std::string identifier;
    /// The pusher plow; may be empty on a machine without one.
    engine::Handle<::Plow> plow;

    const std::string& Identifier() const { return identifier; }
    /// `identifier` as a `MachineNames` value; Invalid (with a logged warning) for any other text.
    MachineNames MachineNameEnum() const;
    ::Plow* Plow() const { return plow.get(); }

    /// Sets the machine up with the coin-wall time limit; initialises the bonus-item sale and registry.
    virtual void Init(float barrier_duration);
    /// Runs when the machine manager replaces or closes this machine: saves the field.
    virtual void Shutdown();
    void first_time_init() { m_first_time_init_done = true; }
    /// Nested pause requests. `pause(true, false)` adds one (holding the plow at the first);
    /// `pause(false, false)` removes one and releases the plow once none is left; `pause(false, true)`
    /// drops them all and releases the plow; `pause(true, true)` only resets the count.
    void pause(bool paused, bool clear_all);
    /// Holds or releases the plow.
    void PausePlowAndWalls(bool paused);
    bool IsPaused() const { return m_is_paused; }
    int PauseCount() const { return m_pause_count; }
    bool IsInitialized() const { return m_is_initialized; }
    float BarrierDuration() const { return m_barrier_duration; }
    engine::Vector3 RewardBoxPosition;

private:
    void SetHeld(bool held);

    int m_pause_count = 0;
    bool m_is_paused = false;
    float m_barrier_duration = 0.0f;
    bool m_is_initialized = false;
    bool m_first_time_init_done = false;
};

#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "machine/core/MachineNames.h"
#include "machine/plow/Plow.h"
#include "machine/walls/CoinWall.h"

namespace engine {
class AudioSource;
}

/// A pusher machine: its set-up, its starting board, its plow, its side walls and the pause counter
/// that holds the plow and the wall timers while something covers it.
class Machine : public engine::Component {
    DECLARE_COMPONENT(Machine)
public:
    /// Raised when a drop-coin button is pressed.
    static inline engine::Event<> on_drop_coin_button_event;

    /// The machine's identifier, the name of one `MachineNames` value; the registry matches it.
    std::string identifier;
    /// The pusher plow; may be empty on a machine without one.
    engine::Handle<::Plow> plow;
    /// The two side walls; empty entries are skipped.
    std::vector<engine::Handle<CoinWall>> walls;
    /// Plays the raise sound of the walls; may be empty.
    engine::Handle<engine::AudioSource> raiseWallAudioSource;

    const std::string& Identifier() const { return identifier; }
    /// `identifier` as a `MachineNames` value; Invalid (with a logged warning) for any other text.
    MachineNames MachineNameEnum() const;
    ::Plow* Plow() const { return plow.get(); }

    /// Sets the machine up with the coin-wall time limit: initialises the bonus-item sale and registry,
    /// then sets up each wall and restores it from the save.
    virtual void Init(float barrier_duration);
    /// Runs when the machine manager replaces or closes this machine: saves the walls and the field,
    /// then shuts the walls down.
    virtual void Shutdown();
    void first_time_init() { m_first_time_init_done = true; }
    /// Nested pause requests. `pause(true, false)` adds one (holding the plow at the first);
    /// `pause(false, false)` removes one and releases the plow once none is left; `pause(false, true)`
    /// drops them all and releases the plow; `pause(true, true)` only resets the count.
    void pause(bool paused, bool clear_all);
    /// Holds or releases the plow and the walls' timers.
    void PausePlowAndWalls(bool paused);
    /// Plays the walls' raise sound after `delay` seconds of game time, when sound is on and the
    /// source is not already playing.
    void PlayRaiseWallSound(float delay);
    bool IsPaused() const { return m_is_paused; }
    int PauseCount() const { return m_pause_count; }
    bool IsInitialized() const { return m_is_initialized; }
    float BarrierDuration() const { return m_barrier_duration; }
    engine::Vector3 RewardBoxPosition;

private:
    void SetHeld(bool held);
    engine::Routine PlayRaiseWallSoundAfter(float delay);

    int m_pause_count = 0;
    bool m_is_paused = false;
    float m_barrier_duration = 0.0f;
    bool m_is_initialized = false;
    bool m_first_time_init_done = false;
};

#pragma once
#include <string>

#include "app/modules/MSingletonNormal.h"
#include "engine/core/Core.h"
#include "machine/effects/NamedRoutineQueue.h"

/// Drops a giant coin onto the field from above and launches it forward with a spin: a delayed drop
/// waits a moment before the immediate drop, which waits for its sound before the coin appears at the
/// machine's "GiantItemSpawnTransform". Every drop is a named routine; a machine close stops them all.
class CoinEffectDropGiant {
public:
    static constexpr float GIANT_COIN_SPAWN_DELAY = 0.25f;
    /// The wait before the coin is spawned.
    static constexpr float GIANT_COIN_SPAWN_SFX_DELAY = 1.0f;
    static constexpr float GIANT_COIN_SPAWN_INITIAL_TZ_VELOCITY = 1.1f;
    static constexpr float GIANT_COIN_SPAWN_INITIAL_VELOCITY_DURATION = 0.1f;
    static constexpr float GIANT_COIN_SPAWN_SPEED_BOOST = 0.2f;
    /// Spin about z after the launch, in radians per second; the sign is drawn.
    static constexpr float GIANT_COIN_SPAWN_ANGULAR_VELOCITY = 30.0f;
    static constexpr const char* DROP_ROUTINE_NAME = "drop_giant_coin_routine";
    static constexpr const char* SPAWN_ROUTINE_NAME = "spawn_giant_coin_routine";
    static constexpr const char* MARKER = "GiantItemSpawnTransform";

    /// Raised on every `apply`.
    static inline engine::Event<> OnDropGaintCoinApplyEvent;

    static CoinEffectDropGiant* Instance() { return MSingletonNormal<CoinEffectDropGiant>::Instance(); }
    ~CoinEffectDropGiant();

    /// Stops the drops when the machine closes.
    void init();
    bool is_initialized() const { return m_is_initialized; }
    /// A giant coin after `GIANT_COIN_SPAWN_DELAY` plus the immediate drop's wait.
    void apply();
    /// A giant coin after `GIANT_COIN_SPAWN_SFX_DELAY`; nothing without an open machine.
    void apply_immediately();
    void on_machine_close_listener();

    const NamedRoutineQueue& ApplyRoutines() const { return m_apply_routine_queue; }
    const NamedRoutineQueue& ApplyImmediatelyRoutines() const { return m_apply_immediately_routine_queue; }

private:
    engine::Routine drop_routine(std::string name);
    engine::Routine spawn_routine(std::string name);

    unsigned int m_routine_counter = 0;
    NamedRoutineQueue m_apply_routine_queue;
    NamedRoutineQueue m_apply_immediately_routine_queue;
    bool m_is_initialized = false;
};

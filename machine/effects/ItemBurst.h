#pragma once
#include <string>

#include "app/modules/MSingletonNormal.h"
#include "engine/core/Core.h"
#include "machine/effects/IItemBurstEffect.h"
#include "machine/effects/NamedRoutineQueue.h"

/// Runs burst effects as named routines, each named after its effect's class and a running counter
/// ("CoinBurstEffectSilver1", ...). A run's name leaves the queue as soon as the run starts, so a
/// machine close never stops a burst: it plays its rhythm to the end (and converts nothing on a
/// closed machine).
class ItemBurst {
public:
    static ItemBurst* Instance() { return MSingletonNormal<ItemBurst>::Instance(); }
    ~ItemBurst();

    /// Subscribes the close listener (the game never calls it).
    void init();
    /// Starts one run of `effect`; nothing without an open machine. The effect must outlive the run
    /// (the burst effects are singletons).
    void apply(IItemBurstEffect& effect);
    /// Stops every run still named in the queue.
    void on_machine_close_listener();

    const NamedRoutineQueue& Routines() const { return m_routine_queue; }
    /// Runs started and not yet ended.
    size_t RunningCount() const { return m_running.size(); }

private:
    engine::Routine internal_burst_spawn_routine(IItemBurstEffect* effect, std::string name);

    int m_routine_counter = 0;
    NamedRoutineQueue m_routine_queue;
    /// Every run that has not ended, so that none outlives this runner.
    NamedRoutineQueue m_running;
    bool m_is_initialized = false;
};

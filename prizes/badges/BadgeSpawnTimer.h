#pragma once
#include <memory>

#include "app/framework/time/Timer.h"
#include "app/startup/GameShell.h"
#include "engine/core/Core.h"

/// Drops a badge piece every `spawnRate` seconds of play (game time; the count survives restarts,
/// time away does not count) once the badge system is unlocked, and one piece right after it unlocks.
class BadgeSpawnTimer : public engine::Component {
    DECLARE_COMPONENT(BadgeSpawnTimer)
public:
    static constexpr const char* saveKey = "BadgeSpawnTimer";
    float spawnRate = 900.0f;

    BadgeSpawnTimer() = default;
    BadgeSpawnTimer(const BadgeSpawnTimer& other) : engine::Component(), spawnRate(other.spawnRate) {}

    /// The deferred start: the timer when unlocked (its count restored), else a wait for level 5; the
    /// first-time piece while it is still owed.
    void Initialize();
    bool IsInitialized() const { return m_is_initialized; }
    /// Null until the system unlocks.
    const Timer* SpawnTimer() const { return m_timer.get(); }
    Timer* SpawnTimer() { return m_timer.get(); }
    void init_new_timer();
    void load();
    void save();

    void Update() override;

private:
    void OnLevelChange(int current, int previous);
    void StartFirstTimeSpawnWhenOwed();
    engine::Routine FirstTimeSpawn();

    std::unique_ptr<Timer> m_timer;
    bool m_restart_requested = false;
    bool m_is_initialized = false;
    engine::RoutineHandle m_first_spawn;
};

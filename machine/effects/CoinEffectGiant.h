#pragma once
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Core.h"
#include "machine/effects/NamedRoutineQueue.h"

/// The giant coin's extra effects: the coins that follow its quake and the extra prize it may bring
/// when collected.
class CoinEffectGiant : public Module<CoinEffectGiant> {
    DECLARE_COMPONENT(CoinEffectGiant)
public:
    static constexpr float GIANT_COIN_SPAWN_OBJECT_INTERVAL_IN_SEC = 0.25f;
    static constexpr const char* ROUTINE_NAME = "spawn_extra_bonus_coins_routine";
    /// Where the after-quake coins appear (x is drawn in [-1, 1]).
    static constexpr engine::Vector3 AFTER_QUAKE_SPAWN_LOCATION{-1.0f, 1.5f, 1.4f};

    /// The extra-prize chance of one collected giant coin: always in test mode, else the
    /// `GiantCoinExtraPrize` upgrade value as a probability.
    void apply();
    /// Whether a collected giant coin adds a prize now (draws the chance).
    static bool draw_extra_prize();
    /// The after-quake coins (`ExtraCoinsAfterGiantBonus`, one every 0.25 s); nothing without an open
    /// machine.
    void spawn_coins_after_earthquake();
    /// One after-quake coin of the machine's default kind at `location`.
    void spawn_coin_at_location(const engine::Vector3& location);
    void on_machine_close_listener();
    void spawn_bonus_special_coins_from_giant_coin(const std::vector<engine::GameObject*>&) {}

    /// The value before the increase, so the first name ends in "0".
    static unsigned int AutoIncrementRoutineCounter() { return s_routine_counter++; }
    const NamedRoutineQueue& Routines() const { return m_routine_queue; }
    static void ResetStatics() { s_routine_counter = 0; }

protected:
    void AttemptToInitialize() override;
    void AttemptToTeardown() override;

private:
    engine::Routine spawn_routine(std::string name, int count);
    void spawn_extra_prize();

    NamedRoutineQueue m_routine_queue;
    static inline unsigned int s_routine_counter = 0;
};

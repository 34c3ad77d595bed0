#pragma once
#include <functional>
#include <optional>
#include <string>

#include "app/modules/MSingletonNormal.h"
#include "engine/core/Core.h"
#include "machine/effects/NamedRoutineQueue.h"

/// Rains coins onto the field from behind the plow: passes of eight coins in a staggered three by
/// three grid with its centre left empty, one coin every 0.1 s. Each shower is a named routine; a
/// machine close stops them all.
class CoinEffectShower {
public:
    static constexpr int COIN_ROWS_PER_SHOWER = 3;
    static constexpr int COINS_PER_SHOWER_ROW = 3;
    static constexpr float COIN_SHOWER_INTERVAL = 0.1f;
    static constexpr float COIN_SHOWER_SPAWN_STAGGER_X = 0.25f;
    static constexpr engine::Vector3 COIN_SHOWER_SPAWN_OFFSET{0.31f, 1.4f, 2.6f};
    static constexpr engine::Vector3 COIN_SHOWER_SPAWN_STRIDE{0.46f, 0.0f, 0.25f};
    static constexpr engine::Vector3 COIN_SHOWER_VELOCITY_MODIFIER{0.0f, 0.0f, 0.1f};
    static constexpr const char* ROUTINE_NAME = "coin_shower_routine";
    static constexpr const char* MARKER = "InitialItemSpawnTransform";

    /// Raised on every shower started.
    static inline engine::Event<> OnCoinShowerApplyEvent;

    static CoinEffectShower* Instance() { return MSingletonNormal<CoinEffectShower>::Instance(); }
    ~CoinEffectShower();

    void init();
    bool is_initialized() const { return m_is_initialized; }
    /// A shower of `specific_num_coins_value` coins (else the `CoinShowerExtraCoin` upgrade value) of
    /// `coin_template` (else the machine's default coin). `callback` runs once, as soon as at most
    /// `coins_remaining_or_less_at_which_to_call_it` coins remain to fall. Nothing without an open
    /// machine.
    void apply(std::optional<int> specific_num_coins_value = std::nullopt,
               std::function<void()> callback = {}, int coins_remaining_or_less_at_which_to_call_it = 0,
               const engine::GameObject* coin_template = nullptr);
    void on_machine_close_listener();

    /// The grid slot of the `index`-th coin of a pass (row, column), skipping the centre.
    static std::pair<int, int> SlotOf(int index);
    /// Where a coin of slot (row, column) appears, from the shower's origin.
    static engine::Vector3 SlotPosition(const engine::Vector3& origin, int row, int column);

    const NamedRoutineQueue& Routines() const { return m_routine_queue; }

private:
    engine::Routine shower_routine(std::string name, int num_coins, std::function<void()> callback,
                                   int threshold, engine::Handle<engine::GameObject> coin_template);

    unsigned int m_routine_counter = 0;
    NamedRoutineQueue m_routine_queue;
    bool m_is_initialized = false;
};

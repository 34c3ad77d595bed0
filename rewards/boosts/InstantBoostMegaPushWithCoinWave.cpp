/*
 * Follows the plow's strokes frame by frame and moves the push state along with them. The coin
 * waves run in a second coroutine beside the end of the return stroke and the cooldown. The two
 * meet through m_waves_running, which the main sequence waits on before it ends.
 */
#include "rewards/boosts/InstantBoostMegaPushWithCoinWave.h"

#include <algorithm>

#include "machine/core/Machine.h"
#include "machine/effects/CoinEffectWave.h"
#include "machine/plow/Plow.h"

namespace {

// False without a machine or plow, so a wait loop on it ends rather than running forever.
bool PlowMoves(const engine::Handle<Machine>& machine, Plow::PlowState state) {
    const Machine* m = machine.get();
    const Plow* plow = m ? m->plow.get() : nullptr;
    return plow && plow->CurrentState() == state;
}

bool PlowAtOrBeforeItsFront(const engine::Handle<Machine>& machine) {
    const Machine* m = machine.get();
    const Plow* plow = m ? m->plow.get() : nullptr;
    return plow && plow->CurrentZ() <= plow->MaxZ();
}

}  // namespace

engine::Routine InstantBoostMegaPushWithCoinWave::on_activate_routine(engine::Handle<Machine> machine) {
    using State = Plow::PlowState;
    // The push begins with a fresh forward stroke.
    while (PlowMoves(machine, State::Forward))
        co_await engine::NextFrame{};
    while (PlowMoves(machine, State::Backward))
        co_await engine::NextFrame{};
    m_current_mega_push_state = MegaPushState::Active;
    while (PlowMoves(machine, State::Forward))
        co_await engine::NextFrame{};
    while (PlowAtOrBeforeItsFront(machine))
        co_await engine::NextFrame{};
    // Set before the coroutine starts, so the last wait cannot pass before the waves have begun.
    m_waves_running = true;
    StartCoroutine(CoinWaves());
    while (PlowMoves(machine, State::Backward))
        co_await engine::NextFrame{};
    m_current_mega_push_state = MegaPushState::CoolingDown;
    co_await engine::WaitForSeconds{m_cooldown_seconds};
    // Returning earlier would let the base start the next run, or deactivate, while waves still
    // fall.
    while (m_waves_running)
        co_await engine::NextFrame{};
}

engine::Routine InstantBoostMegaPushWithCoinWave::CoinWaves() {
    // Read only now, so a trigger with a larger factor that arrived during the push already
    // counts.
    const int waves = std::max(1, static_cast<int>(CurrentFactorMultiplier()));
    for (int i = 0; i < waves; ++i) {
        co_await engine::WaitForSeconds{m_coin_wave_delay_seconds};
        CoinEffectWave* wave = CoinEffectWave::Instance();
        if (!wave)
            break;
        wave->activate();
        // A wave runs while its coins are held to falling straight down.
        co_await engine::WaitForSeconds{wave->m_coin_wave_constraint_duration};
    }
    // Reached after the break too; otherwise the main sequence would wait forever.
    m_waves_running = false;
}

/*
 * Plays the jackpot as one coroutine: an opening that happens once, then cycles whose number comes
 * from the factor multiplier. An effect without an instance is skipped, but its delay still
 * passes.
 */
#include "rewards/boosts/InstantBoostJackpotSequence.h"

#include <algorithm>

#include "machine/core/Machine.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/effects/CoinEffectWave.h"

engine::Routine InstantBoostJackpotSequence::on_activate_routine(engine::Handle<Machine> machine) {
    if (Machine* m = machine.get())
        m->raise_walls();
    if (CoinEffectShower* shower = CoinEffectShower::Instance())
        shower->apply();
    // With the default delays a cycle lasts 3 + 1 + 1 = 5 seconds, so a factor of 2.7 gives two
    // cycles in 10 seconds.
    const int cycles = std::max(1, static_cast<int>(CurrentFactorMultiplier()));
    for (int cycle = 0; cycle < cycles; ++cycle) {
        for (int i = 0; i < GIANT_COINS_PER_CYCLE; ++i) {
            co_await engine::WaitForSeconds{m_giant_coin_spawn_delay_in_seconds};
            if (CoinEffectDropGiant* drop = CoinEffectDropGiant::Instance())
                drop->apply_immediately();
        }
        co_await engine::WaitForSeconds{m_coin_wave_spawn_delay_in_seconds};
        if (CoinEffectWave* wave = CoinEffectWave::Instance())
            wave->activate();
        co_await engine::WaitForSeconds{m_cooldown_in_seconds};
    }
}

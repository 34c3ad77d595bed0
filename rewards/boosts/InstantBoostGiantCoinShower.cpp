/*
 * Drops giant coins one at a time, pausing after each, the last included.
 */
#include "rewards/boosts/InstantBoostGiantCoinShower.h"

#include <algorithm>

#include "machine/core/Machine.h"
#include "machine/effects/CoinEffectDropGiant.h"

engine::Routine InstantBoostGiantCoinShower::on_activate_routine(engine::Handle<Machine>) {
    // The cast cuts the fraction first: 5 coins at 2.9 make 10.
    const int coins = std::max(m_num_coins * static_cast<int>(CurrentFactorMultiplier()), 1);
    for (int i = 0; i < coins; ++i) {
        if (CoinEffectDropGiant* drop = CoinEffectDropGiant::Instance())
            drop->apply_immediately();
        co_await engine::WaitForSeconds{m_delay_in_seconds};
    }
}

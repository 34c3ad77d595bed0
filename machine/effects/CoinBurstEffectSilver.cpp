/*
 * Converts coins already in play instead of adding new ones: a coroutine tries one conversion per
 * step and then waits, until the number of steps reaches the upgrade value.
 */
#include "machine/effects/CoinBurstEffectSilver.h"

#include "data/progression/Progression.h"
#include "machine/coins/Coin.h"
#include "machine/converter/CoinConverter.h"
#include "machine/core/Machine.h"
#include "machine/effects/EffectsMachine.h"

// Without progression data the value is 0, so a burst ends before its first step.
float CoinBurstEffectSilver::SilverBurstValue() {
    const Progression* progression = Progression::Instance();
    return progression ? progression->GetUpgradePropertyByType(UpgradeType::SilverBurst) : 0.0f;
}

void CoinBurstEffectSilver::convert_one_coin() {
    Machine* machine = EffectsMachine();
    const Coin* silver = machine ? machine->get_coin_template_from_type("Silver", "") : nullptr;
    if (silver)
        CoinConverter::convert_random_coin_to_specific_special(silver->gameObject(),
                                                               CoinSpawnType::BurstEffect);
}

engine::Routine CoinBurstEffectSilver::burst_spawn_routine() {
    // The count is compared with the value anew at every step: an upgrade during a burst counts.
    for (int count = 0; static_cast<float>(count) < SilverBurstValue(); ++count) {
        // A step counts even when nothing could be converted, so a burst without a machine or
        // template still comes to an end.
        convert_one_coin();
        co_await engine::WaitForSeconds{TIME_BETWEEN_SILVER_COIN_SPAWNS_FROM_SILVER_BURST};
    }
}

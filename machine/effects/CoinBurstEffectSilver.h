#pragma once
#include "app/modules/MSingletonNormal.h"
#include "engine/core/Core.h"
#include "machine/effects/IItemBurstEffect.h"

/// The silver burst: random plain coins on the field turn silver one by one, 0.2 s apart, as many as
/// the `SilverBurst` upgrade value (read again before every step, so 5.5 turns six).
class CoinBurstEffectSilver : public IItemBurstEffect {
public:
    static constexpr float TIME_BETWEEN_SILVER_COIN_SPAWNS_FROM_SILVER_BURST = 0.2f;

    static CoinBurstEffectSilver* Instance() { return MSingletonNormal<CoinBurstEffectSilver>::Instance(); }

    engine::Routine burst_spawn_routine() override;
    const char* EffectName() const override { return "CoinBurstEffectSilver"; }

private:
    static float SilverBurstValue();
    /// One plain coin turned silver; nothing without an open machine, a silver template or a coin.
    static void convert_one_coin();
};

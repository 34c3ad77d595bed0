#pragma once
#include "rewards/boosts/InstantBoostBase.h"

/// The jackpot: the walls go up and a coin shower falls, then per cycle three giant coins and a coin
/// wave, each after its delay, and a cooldown.
class InstantBoostJackpotSequence final : public InstantBoostBase {
    DECLARE_COMPONENT(InstantBoostJackpotSequence)
public:
    static constexpr float DEFAULT_GIANT_COIN_SPAWN_DELAY_IN_SECONDS = 1.0f;
    static constexpr float DEFAULT_COIN_WAVE_SPAWN_DELAY_IN_SECONDS = 1.0f;
    static constexpr float DEFAULT_COOLDOWN_IN_SECONDS = 1.0f;
    static constexpr int GIANT_COINS_PER_CYCLE = 3;
    float m_giant_coin_spawn_delay_in_seconds = DEFAULT_GIANT_COIN_SPAWN_DELAY_IN_SECONDS;
    float m_coin_wave_spawn_delay_in_seconds = DEFAULT_COIN_WAVE_SPAWN_DELAY_IN_SECONDS;
    float m_cooldown_in_seconds = DEFAULT_COOLDOWN_IN_SECONDS;

    InstantBoostJackpotSequence() { m_type = BoostType::InstantBoostJackpotSequence; }

protected:
    engine::Routine on_activate_routine(engine::Handle<Machine> machine) override;
};

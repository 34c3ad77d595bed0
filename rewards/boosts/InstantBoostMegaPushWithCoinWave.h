#pragma once
#include "rewards/boosts/InstantBoostBase.h"

/// The mega push: from the start of the plow's next forward stroke until it turns forward once more
/// the push is Active (the plow reads its speed multiplier and forward limit); on the way back coin
/// waves fall, and the sequence ends after a cooldown once the waves are done.
class InstantBoostMegaPushWithCoinWave final : public InstantBoostBase {
    DECLARE_COMPONENT(InstantBoostMegaPushWithCoinWave)
public:
    enum class MegaPushState { Inactive = 0, WaitingToActivate = 1, Active = 2, CoolingDown = 3 };

    float m_plow_speed_multiplier = 2.0f;
    float m_plow_max_z = -2.0f;
    float m_coin_wave_delay_seconds = 0.5f;
    float m_cooldown_seconds = 1.0f;

    InstantBoostMegaPushWithCoinWave() { m_type = BoostType::InstantBoostMegaPushWithCoinWave; }

    MegaPushState CurrentMegaPushState() const { return m_current_mega_push_state; }
    float PlowSpeedMultiplier() const { return m_plow_speed_multiplier; }
    float PlowMaxZ() const { return m_plow_max_z; }

protected:
    void on_activate(Machine*) override { m_current_mega_push_state = MegaPushState::WaitingToActivate; }
    void on_deactivate(Machine*) override { m_current_mega_push_state = MegaPushState::Inactive; }
    engine::Routine on_activate_routine(engine::Handle<Machine> machine) override;

private:
    engine::Routine CoinWaves();

    MegaPushState m_current_mega_push_state = MegaPushState::Inactive;
    bool m_waves_running = false;
};

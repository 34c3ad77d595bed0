#pragma once
#include "rewards/boosts/InstantBoostBase.h"

/// A shower of giant coins: `m_num_coins` giant coins (times the factor multiplier), one every
/// `m_delay_in_seconds`.
class InstantBoostGiantCoinShower : public InstantBoostBase {
    DECLARE_COMPONENT(InstantBoostGiantCoinShower)
public:
    static constexpr int DEFAULT_NUM_COINS = 5;
    float m_delay_in_seconds = 1.0f;
    int m_num_coins = DEFAULT_NUM_COINS;

    InstantBoostGiantCoinShower() { m_type = BoostType::InstantBoostGiantCoinShower; }

protected:
    engine::Routine on_activate_routine(engine::Handle<Machine> machine) override;
};

#pragma once
#include "engine/core/Core.h"

/// Marks a coin that a coin wave placed. The mark ends when the coin leaves the field (the pool
/// deactivates its object), so a wave coin that comes back from the pool as some other coin is no
/// longer the wave's: the wave neither pins, frees nor lands it.
class CoinWaveMember : public engine::Component {
    DECLARE_COMPONENT(CoinWaveMember)
public:
    bool m_on_wave = false;

    void OnDisable() override { m_on_wave = false; }
};

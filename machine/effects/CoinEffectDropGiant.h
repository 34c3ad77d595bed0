#pragma once
#include "app/modules/MSingletonNormal.h"

/// The dropped giant coin effect.
class CoinEffectDropGiant {
public:
    static CoinEffectDropGiant* Instance() { return MSingletonNormal<CoinEffectDropGiant>::Instance(); }
    void init() { m_is_initialized = true; }
    bool is_initialized() const { return m_is_initialized; }

private:
    bool m_is_initialized = false;
};

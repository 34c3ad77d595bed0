#pragma once
#include "app/modules/MSingletonNormal.h"

/// The coin shower effect.
class CoinEffectShower {
public:
    static CoinEffectShower* Instance() { return MSingletonNormal<CoinEffectShower>::Instance(); }
    void init() { m_is_initialized = true; }
    bool is_initialized() const { return m_is_initialized; }

private:
    bool m_is_initialized = false;
};

#pragma once
#include "app/modules/Module.h"

/// The giant coin effect.
class CoinEffectGiant : public Module<CoinEffectGiant> {
    DECLARE_COMPONENT(CoinEffectGiant)
public:
protected:
    void AttemptToInitialize() override {}
};

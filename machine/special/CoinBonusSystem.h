#pragma once
#include "app/modules/Module.h"

/// The bonus meter.
class CoinBonusSystem : public Module<CoinBonusSystem> {
    DECLARE_COMPONENT(CoinBonusSystem)
public:
protected:
    void AttemptToInitialize() override {}
};

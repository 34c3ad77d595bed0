#pragma once
#include "app/modules/Module.h"

/// Named bonus values; its one value stays 0.
class BonusSystem : public Module<BonusSystem> {
    DECLARE_COMPONENT(BonusSystem)
public:
    float GiantCoinRewardPrizeSpawnDistanceMultiplier() const { return 0.0f; }

protected:
    void AttemptToInitialize() override {}
};

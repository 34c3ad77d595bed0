#pragma once
#include "app/Module.h"

/// Paid coin drops.
class CoinDropSystem : public Module<CoinDropSystem> {
    DECLARE_COMPONENT(CoinDropSystem)
public:
    /// Drops a coin at the drop zone's point when the player holds the cost.
    void drop_coin() {}

protected:
    void AttemptToInitialize() override {}
};

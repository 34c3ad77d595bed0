#pragma once
#include "app/modules/Module.h"
#include "engine/platform/PlayerPrefs.h"

/// Paid coin drops.
class CoinDropSystem : public Module<CoinDropSystem> {
    DECLARE_COMPONENT(CoinDropSystem)
public:
    /// Drops a coin at the drop zone's point when the player holds the cost.
    void drop_coin() {}

    /// Drops that left exactly 0 coins since the last level-up (preference "NoCoin::Counter").
    static int PlayerConsumeAllGoldCounter() { return engine::PlayerPrefs::GetInt(kNoCoinCounterKey, 0); }
    static void set_PlayerConsumeAllGoldCounter(int count) {
        engine::PlayerPrefs::SetInt(kNoCoinCounterKey, count);
    }
    static constexpr const char* kNoCoinCounterKey = "NoCoin::Counter";

protected:
    void AttemptToInitialize() override {}
};

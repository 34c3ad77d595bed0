#pragma once
#include <array>

#include "app/modules/Module.h"

/// Named bonus values that the prize spawn reads. Nothing raises a bonus's level or the count of
/// unlocked bonuses, so the giant-coin distance multiplier (a table of 13 zeros at level 0) and the
/// count both read 0.
class BonusSystem : public Module<BonusSystem> {
    DECLARE_COMPONENT(BonusSystem)
public:
    static constexpr const char* GIANT_COIN_DISTANCE_NAME = "GiantCoinRewardPrizeSpawnDistanceMultiplier";

    float GiantCoinRewardPrizeSpawnDistanceMultiplier() const {
        return m_giant_coin_distance_table[static_cast<size_t>(m_giant_coin_distance_level)];
    }
    int NumBonusesUnlocked() const { return m_num_bonuses_unlocked; }

protected:
    void AttemptToInitialize() override {}

private:
    std::array<float, 13> m_giant_coin_distance_table{};
    int m_giant_coin_distance_level = 0;
    int m_num_bonuses_unlocked = 0;
};

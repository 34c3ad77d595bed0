/*
 * Looks up what a field item pays in coins, XP and shake points. Each function chooses a
 * configuration table by the item's system id, finds the row by its data id and reads or computes
 * one amount from it. No state is kept between calls.
 */
#include "rewards/delivery/ItemRewardData.h"

#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "engine/platform/Random.h"
#include "machine/field/ItemCollectable.h"

namespace ItemRewardData {
namespace {

// Compared exactly, case included, with the item's system id; an id that equals none of the three
// ends in nullopt.
constexpr const char* kCoinSystem = "Coin";
constexpr const char* kPrizeSystem = "Prize";
constexpr const char* kBadgeSystem = "Badge";

}  // namespace

// Coin and prize amounts are worked out from the player's progression, so without a Progression
// instance they give nullopt even when the row exists. A badge's amount is read straight from its
// row.
std::optional<int> Coins(const ItemCollectable& item) {
    const Progression* progression = Progression::Instance();
    const std::string& system = item.SystemId();
    if (system == kCoinSystem) {
        if (auto row = DataManager::GetItemDataByID(item.DataID()); row && progression)
            return row->RewardCoinCount(*progression, engine::Random::Default());
    } else if (system == kPrizeSystem) {
        if (auto row = DataManager::GetPrizeDataByID(item.DataID()); row && progression)
            return row->RewardCoinCount(*progression);
    } else if (system == kBadgeSystem) {
        if (auto row = DataManager::GetBadgeDataByID(item.DataID()))
            return row->rwd_primary;
    }
    return std::nullopt;
}

std::optional<int> XP(const ItemCollectable& item) {
    const Progression* progression = Progression::Instance();
    const std::string& system = item.SystemId();
    if (system == kCoinSystem) {
        if (auto row = DataManager::GetItemDataByID(item.DataID()); row && progression)
            return row->RewardXP(*progression);
    } else if (system == kPrizeSystem) {
        if (auto row = DataManager::GetPrizeDataByID(item.DataID()); row && progression)
            return row->RewardXPCount(*progression);
    } else if (system == kBadgeSystem) {
        if (auto row = DataManager::GetBadgeDataByID(item.DataID()))
            return row->rwd_xp;
    }
    return std::nullopt;
}

// These points are plain row fields for all three systems, so no Progression is needed here.
std::optional<int> ShakePoints(const ItemCollectable& item) {
    const std::string& system = item.SystemId();
    if (system == kCoinSystem) {
        if (auto row = DataManager::GetItemDataByID(item.DataID()))
            return row->rwd_shake_points;
    } else if (system == kPrizeSystem) {
        if (auto row = DataManager::GetPrizeDataByID(item.DataID()))
            return row->rwd_shake_points;
    } else if (system == kBadgeSystem) {
        if (auto row = DataManager::GetBadgeDataByID(item.DataID()))
            return row->rwd_shake_points;
    }
    return std::nullopt;
}

}  // namespace ItemRewardData

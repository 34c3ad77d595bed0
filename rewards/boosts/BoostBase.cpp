/*
 * Fills a boost's data id, model, icon and config row from a fixed table keyed by its type. The
 * type must be set before init runs, since everything else is derived from it.
 */
#include "rewards/boosts/BoostBase.h"

#include <map>

#include "data/config/DataManager.h"

const BoostDataMapping* BoostBase::DataMapping(BoostType type) {
    // Built once on the first call and kept for the whole run, so the returned pointers stay
    // valid.
    static const std::map<BoostType, BoostDataMapping> table = {
        {BoostType::TimedBoostMultiplierShakePoints, {"2003", "1029", "shake"}},
        {BoostType::TimedBoostMultiplierCraftingItemSpawnRate, {"2001", "1027", "morekeys"}},
        {BoostType::TimedBoostMultiplierCraftingItemRareSpawnWeight, {"2004", "1028", "rarekey"}},
        {BoostType::TimedBoostBonusMode, {"2005", "1026", "bonustime"}},
        {BoostType::TimedBoostOfflineRegen, {"2002", "bx_bonus", "offline"}},
        {BoostType::InstantBoostSpeedQuarro, {"1004", "1012", ""}},
        {BoostType::InstantBoostGiantCoinShower, {"1001", "1002", ""}},
        {BoostType::InstantBoostMegaPushWithCoinWave, {"1003", "1007", ""}},
        {BoostType::InstantBoostJackpotSequence, {"1002", "1006", ""}},
    };
    const auto found = table.find(type);
    return found != table.end() ? &found->second : nullptr;
}

void BoostBase::init() {
    const BoostDataMapping* mapping = DataMapping(m_type);
    // A type without a table row leaves the boost's fields as they were, with only the error
    // logged.
    if (!mapping) {
        engine::Log::Error("couldn't find target boost with type: " + std::string(BoostTypeName(m_type)));
        return;
    }
    identifier = mapping->dataID;
    ModelName = mapping->modelName;
    IconName = mapping->iconName;
    boostData = DataManager::GetBoostDataByID(identifier);
}

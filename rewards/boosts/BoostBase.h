#pragma once
#include <string>

#include "data/config/TableTypes.h"
#include "data/rows/BoostData.h"
#include "data/rows/BoostDataMapping.h"
#include "engine/core/Core.h"
#include "rewards/boosts/BoostType.h"

/// A boost under the boost registry: its type, the row and the model and icon that show it, and the
/// trigger, load and save every boost answers.
class BoostBase : public engine::Component {
public:
    BoostType m_type = BoostType::Invalid;
    std::string ModelName;
    std::string IconName;
    std::string identifier;
    RowPtr<BoostData> boostData;

    BoostType Type() const { return m_type; }
    const std::string& DataID() const { return identifier; }
    std::string DisplayName() const { return boostData ? boostData->display_name : std::string(); }
    std::string InfoText() const { return boostData ? boostData->info : std::string(); }
    BoostRarity Rarity() const { return boostData ? boostData->rarity : BoostRarity::Invalid; }
    int CostPremium() const { return boostData ? boostData->cost : 0; }
    std::string DisplayAddDuration() const { return boostData ? boostData->display_duration : std::string(); }

    virtual void trigger(float factor_multiplier) = 0;
    /// Takes the data id, model and icon of the type and the row of that id.
    virtual void init();
    virtual void load() = 0;
    virtual void save() = 0;

    /// The data id, model and icon of each boost type; null for a type without a row.
    static const BoostDataMapping* DataMapping(BoostType type);
};

#pragma once
#include <string>
#include <string_view>

#include <optional>
#include <vector>
#include "data/config/RowSchema.h"
#include "data/rows/UpgradeCostType.h"
#include "data/rows/UpgradeType.h"

/// One upgradeable quantity: its value at each upgrade level and what a level costs.
/// Configuration row: the public fields are the table's columns.
class UpgradeData {
public:
    static constexpr std::string_view TypeName = "UpgradeData";
    static const RowSchema<UpgradeData>& Schema();

    int id = 0;
    UpgradeType type = UpgradeType::None;
    UpgradeCostType cost_type = UpgradeCostType::None;
    std::string amount;
    std::string display_amount;
    std::string upgrade_desc;
    std::string final_desc;
    std::string description;

    /// `amount` (`display_amount`) split at ";" and read as floats, kept after the first call.
    const std::vector<float>& Amounts() const;
    const std::vector<float>& DisplayAmounts() const;

private:
    mutable std::optional<std::vector<float>> m_amounts;
    mutable std::optional<std::vector<float>> m_display_amounts;
};

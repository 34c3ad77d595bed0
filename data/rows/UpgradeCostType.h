#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// What one level of an upgrade costs; None means the value never changes (level 0 always).
enum class UpgradeCostType : std::int32_t {
    None = 0,
    Premium = 1,
    UpgradePoint = 2,
    Primary = 3,
    Prize = 4,
};

template <>
struct EnumNames<UpgradeCostType> {
    static constexpr EnumEntry<UpgradeCostType> entries[] = {
        {UpgradeCostType::None, "None"},
        {UpgradeCostType::Premium, "Premium"},
        {UpgradeCostType::UpgradePoint, "UpgradePoint"},
        {UpgradeCostType::Primary, "Primary"},
        {UpgradeCostType::Prize, "Prize"},
    };
};

#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/rows/BoostRarity.h"

/// One boost: display texts, rarity, premium cost and duration.
/// Configuration row: the public fields are the table's columns.
class BoostData {
public:
    static constexpr std::string_view TypeName = "BoostData";
    static const RowSchema<BoostData>& Schema();

    std::string id;
    std::string display_name;
    std::string info;
    BoostRarity rarity = BoostRarity::Invalid;
    int cost = 0;
    float duration = 0.0f;
    std::string display_duration;
};

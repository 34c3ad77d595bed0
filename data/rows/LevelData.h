#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"

/// One level band: rewards of completing a level in it and the parameters of its XP requirement.
/// Configuration row: the public fields are the table's columns.
class LevelData {
public:
    static constexpr std::string_view TypeName = "LevelData";
    static const RowSchema<LevelData>& Schema();

    int id = 0;
    int level_min = 0;
    int reward_gold = 0;
    int reward_cash = 0;
    int reward_vippoint = 0;
    std::string reward_chest;
    float parameter_a = 0.0f;
    float parameter_b = 0.0f;
    int v1_gold = 0;
    int v2_gold = 0;
    int v3_gold = 0;
    int v4_gold = 0;
    int v5_gold = 0;
    int v6_gold = 0;
    int v7_gold = 0;
    int v1_cash = 0;
    int v2_cash = 0;
    int v3_cash = 0;
    int v4_cash = 0;
    int v5_cash = 0;
    int v6_cash = 0;
    int v7_cash = 0;
    int pig_gold = 0;

    /// Extra level-up coins (premium currency) at the stored VIP level 0 to 6; 0 at any other level.
    int ExtraCoin(int vipLevel) const;
    int ExtraCash(int vipLevel) const;
    std::string ToString() const;
};

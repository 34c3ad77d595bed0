#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/rows/ChestRewardType.h"

/// One configured chest reward row.
/// Configuration row: the public fields are the table's columns.
class ChestRewardData {
public:
    static constexpr std::string_view TypeName = "ChestRewardData";
    static const RowSchema<ChestRewardData>& Schema();

    std::string id;
    std::string rewards_group_id;
    float weight = 0.0f;
    ChestRewardType reward_type = static_cast<ChestRewardType>(0);
    std::string reward_id;
    int min_spawn_num = 0;
    int max_spawn_num = 0;
    int level_min = 0;
    int level_max = 0;
    int vip_min = 0;
    int vip_max = 0;
    bool guarantee = false;
    std::string children_reward_group;

    /// Weight of the row in a weighted pick.
    float Weight() const { return weight; }
};

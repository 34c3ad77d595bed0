/*
 * Binds the columns of one chest reward entry in a schema built once on first use.
 */
#include "data/rows/ChestRewardData.h"

const RowSchema<ChestRewardData>& ChestRewardData::Schema() {
    // Each quoted text is the column name and the member pointer its destination, so renaming a
    // field leaves the table format alone. The minimum and maximum columns are bound independently
    // of each other.
    static const RowSchema<ChestRewardData> schema =
        RowSchema<ChestRewardData>()
            .Add("id", &ChestRewardData::id)
            .Add("rewards_group_id", &ChestRewardData::rewards_group_id)
            .Add("weight", &ChestRewardData::weight)
            .Add("reward_type", &ChestRewardData::reward_type)
            .Add("reward_id", &ChestRewardData::reward_id)
            .Add("min_spawn_num", &ChestRewardData::min_spawn_num)
            .Add("max_spawn_num", &ChestRewardData::max_spawn_num)
            .Add("level_min", &ChestRewardData::level_min)
            .Add("level_max", &ChestRewardData::level_max)
            .Add("vip_min", &ChestRewardData::vip_min)
            .Add("vip_max", &ChestRewardData::vip_max)
            .Add("guarantee", &ChestRewardData::guarantee)
            .Add("children_reward_group", &ChestRewardData::children_reward_group);
    return schema;
}

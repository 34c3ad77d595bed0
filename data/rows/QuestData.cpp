/*
 * Binds the daily quest columns to their fields and picks a quest's weight by VIP level.
 */
#include "data/rows/QuestData.h"

const RowSchema<QuestData>& QuestData::Schema() {
    static const RowSchema<QuestData> schema =
        RowSchema<QuestData>()
            .Add("id", &QuestData::id)
            .Add("quest_type", &QuestData::quest_type)
            .Add("group_id", &QuestData::group_id)
            .Add("description", &QuestData::description)
            .Add("target", &QuestData::target)
            .Add("unlock_level_min", &QuestData::unlock_level_min)
            .Add("unlock_level_max", &QuestData::unlock_level_max)
            .Add("chest_id", &QuestData::chest_id)
            .Add("advance_quest_probability", &QuestData::advance_quest_probability)
            .Add("advance_quest_target", &QuestData::advance_quest_target)
            .Add("advance_quest_chest_id", &QuestData::advance_quest_chest_id)
            .Add("v0", &QuestData::v0)
            .Add("v1", &QuestData::v1)
            .Add("v2", &QuestData::v2)
            .Add("v3", &QuestData::v3)
            .Add("v4", &QuestData::v4)
            .Add("v5", &QuestData::v5)
            .Add("v6", &QuestData::v6)
            .Add("v7", &QuestData::v7);
    return schema;
}

float QuestData::Weight(int vipLevel) const {
    // The columns count from 0 like the stored VIP level, so no shift is needed: level 3 reads v3.
    const float weights[] = {v0, v1, v2, v3, v4, v5, v6, v7};
    // A level outside 0 to 7 gets weight 0 instead of reading past the array, whose length the
    // bound 8 must match.
    return vipLevel >= 0 && vipLevel < 8 ? weights[vipLevel] : 0.0f;
}

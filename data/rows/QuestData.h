#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/rows/QuestType.h"

/// One daily quest: type, group, target, level window, chests and pick weights per VIP level.
/// Configuration row: the public fields are the table's columns.
class QuestData {
public:
    static constexpr std::string_view TypeName = "QuestData";
    static const RowSchema<QuestData>& Schema();

    std::string id;
    QuestType quest_type = static_cast<QuestType>(0);
    int group_id = 0;
    std::string description;
    int target = 0;
    int unlock_level_min = 0;
    int unlock_level_max = 0;
    std::string chest_id;
    float advance_quest_probability = 0.0f;
    int advance_quest_target = 0;
    std::string advance_quest_chest_id;
    float v0 = 0.0f;
    float v1 = 0.0f;
    float v2 = 0.0f;
    float v3 = 0.0f;
    float v4 = 0.0f;
    float v5 = 0.0f;
    float v6 = 0.0f;
    float v7 = 0.0f;

    /// Pick weight of the row for the stored VIP level 0 to 7 (`v0` .. `v7`); 0 for any other level.
    float Weight(int vipLevel) const;
    std::string ToString() const { return RowText::Dashed(id, description, target); }
};

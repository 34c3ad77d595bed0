#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"

/// One chest: the reward group it rolls from and how many rewards it holds.
/// Configuration row: the public fields are the table's columns.
class ChestData {
public:
    static constexpr std::string_view TypeName = "ChestData";
    static const RowSchema<ChestData>& Schema();

    std::string id;
    std::string rewards_group_id;
    int num_rewards = 0;
    int display_template_id = 0;
    int dash_point_amount = 0;

    std::string ToString() const { return "id: " + id + ", rewards_group_id: " + rewards_group_id; }
};

#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"

/// One day of the dash-point track: two stage targets and their chests.
/// Configuration row: the public fields are the table's columns.
class DashPointData {
public:
    static constexpr std::string_view TypeName = "DashPointData";
    static const RowSchema<DashPointData>& Schema();

    int id = 0;
    int target_1 = 0;
    std::string chest_id_1;
    int target_2 = 0;
    std::string chest_id_2;
};

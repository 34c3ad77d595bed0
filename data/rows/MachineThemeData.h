#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"

/// One machine theme and the level that unlocks it.
/// Configuration row: the public fields are the table's columns.
class MachineThemeData {
public:
    static constexpr std::string_view TypeName = "MachineThemeData";
    static const RowSchema<MachineThemeData>& Schema();

    int id = 0;
    int unlock_level = 0;
};

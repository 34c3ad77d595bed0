#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/rows/DetainmentType.h"

/// One coin offer of the out-of-coins or exit dialog, applying up to `level`.
/// Configuration row: the public fields are the table's columns.
class DetainmentData {
public:
    static constexpr std::string_view TypeName = "DetainmentData";
    static const RowSchema<DetainmentData>& Schema();

    int id = 0;
    DetainmentType type = static_cast<DetainmentType>(0);
    int level = 0;
    int video_reward = 0;
    int free_reward = 0;
};

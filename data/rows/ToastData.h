#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"

/// One toast text.
/// Configuration row: the public fields are the table's columns.
class ToastData {
public:
    static constexpr std::string_view TypeName = "ToastData";
    static const RowSchema<ToastData>& Schema();

    std::string id;
    std::string description;
};

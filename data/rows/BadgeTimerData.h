#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"

/// Premium price of an immediate badge while the badge timer has at least `timer` minutes left.
/// Configuration row: the public fields are the table's columns.
class BadgeTimerData {
public:
    static constexpr std::string_view TypeName = "BadgeTimerData";
    static const RowSchema<BadgeTimerData>& Schema();

    std::string id;
    float timer = 0.0f;
    int cash_price = 0;

    std::string ToString() const { return RowText::Dashed(id, timer, cash_price); }
};

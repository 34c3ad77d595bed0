#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/rows/BonusTestType.h"

/// One promotion toast kind: its pacing and value.
/// Configuration row: the public fields are the table's columns.
class BonusTestData {
public:
    static constexpr std::string_view TypeName = "BonusTestData";
    static const RowSchema<BonusTestData>& Schema();

    BonusTestType type = BonusTestType::CoinShower;
    int duration = 0;
    int cooldown = 0;
    int priority = 0;
    int value = 0;

    std::string ToString() const {
        return "type: " + RowText::Of(type) + ", duration: " + RowText::Of(duration) +
               ", displayCooldown: " + RowText::Of(cooldown) + ", priority: " + RowText::Of(priority);
    }
};

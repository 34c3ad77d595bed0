#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"

/// Row of the prize quests (no table is loaded for it).
/// Configuration row: the public fields are the table's columns.
class PrizeQuestData {
public:
    static constexpr std::string_view TypeName = "PrizeQuestData";
    static const RowSchema<PrizeQuestData>& Schema();

    int id = 0;
    int not_owned = 0;
    int owned = 0;

    std::string ToString() const { return RowText::Dashed(id, not_owned, owned); }
};

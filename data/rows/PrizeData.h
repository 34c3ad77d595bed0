#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/progression/ProgressionView.h"
#include "data/rows/Rarity.h"

/// One prize: names, rewards and rarity.
/// Configuration row: the public fields are the table's columns.
class PrizeData {
public:
    static constexpr std::string_view TypeName = "PrizeData";
    static const RowSchema<PrizeData>& Schema();

    std::string id;
    std::string name;
    std::string name_singular;
    int rwd_xp = 0;
    int rwd_primary = 0;
    int rwd_shake_points = 0;
    Rarity rarity = static_cast<Rarity>(0);

    /// Coins and XP of collecting the prize: the columns plus the whole part of `PrizesGiveMoreXP`.
    int RewardCoinCount(const ProgressionView& progression) const;
    int RewardXPCount(const ProgressionView& progression) const;
    std::string ToString() const { return RowText::Dashed(id, name, name_singular); }
};

/*
 * Binds the prize columns to their fields and computes what collecting a prize grants. Coins and
 * XP each add the same upgrade value to their own column, so one upgrade raises both.
 */
#include "data/rows/PrizeData.h"

#include <cmath>

const RowSchema<PrizeData>& PrizeData::Schema() {
    static const RowSchema<PrizeData> schema = RowSchema<PrizeData>()
                                                   .Add("id", &PrizeData::id)
                                                   .Add("name", &PrizeData::name)
                                                   .Add("name_singular", &PrizeData::name_singular)
                                                   .Add("rwd_xp", &PrizeData::rwd_xp)
                                                   .Add("rwd_primary", &PrizeData::rwd_primary)
                                                   .Add("rwd_shake_points", &PrizeData::rwd_shake_points)
                                                   .Add("rarity", &PrizeData::rarity);
    return schema;
}

namespace {
// Cuts the fraction off toward zero, so an upgrade value below 1 adds nothing.
int WholePart(float value) {
    return static_cast<int>(std::trunc(value));
}
}  // namespace

int PrizeData::RewardCoinCount(const ProgressionView& progression) const {
    // With rwd_primary 10 and an upgrade value of 2.7 the result is 12.
    return rwd_primary + WholePart(progression.GetUpgradePropertyByType(UpgradeType::PrizesGiveMoreXP));
}

int PrizeData::RewardXPCount(const ProgressionView& progression) const {
    // The same 2.7 adds 2 here as well, on top of rwd_xp.
    return rwd_xp + WholePart(progression.GetUpgradePropertyByType(UpgradeType::PrizesGiveMoreXP));
}

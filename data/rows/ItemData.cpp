/*
 * Binds the item columns to their fields and works out the coins and XP that collecting an item
 * grants. Both results start from the row and the player's upgrade values in the ProgressionView,
 * and the item id chooses which upgrade applies. Only the coin count of a special coin involves
 * chance.
 */
#include "data/rows/ItemData.h"

#include <cmath>

const RowSchema<ItemData>& ItemData::Schema() {
    static const RowSchema<ItemData> schema = RowSchema<ItemData>()
                                                  .Add("id", &ItemData::id)
                                                  .Add("name", &ItemData::name)
                                                  .Add("name_singular", &ItemData::name_singular)
                                                  .Add("name_plural", &ItemData::name_plural)
                                                  .Add("icon", &ItemData::icon)
                                                  .Add("rwd_xp", &ItemData::rwd_xp)
                                                  .Add("rwd_primary", &ItemData::rwd_primary)
                                                  .Add("rwd_shake_points", &ItemData::rwd_shake_points)
                                                  .Add("rwd_spins", &ItemData::rwd_spins)
                                                  .Add("rwd_slots", &ItemData::rwd_slots)
                                                  .Add("rwd_premium", &ItemData::rwd_premium)
                                                  .Add("weight", &ItemData::weight);
    return schema;
}

namespace {
// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
int WholePart(float value) {
    return static_cast<int>(std::trunc(value));
}
}  // namespace

int ItemData::RewardCoinCount(const ProgressionView& progression, engine::Random& random) const {
    // IsSpecialCoin holds for every id but 1005, so the CoinDouble bonus below reaches that one
    // item alone.
    if (IsSpecialCoin())
        return rwd_primary + GetSpecialCoinExtraCoin(progression, random);
    return rwd_primary + WholePart(progression.GetUpgradePropertyByType(UpgradeType::CoinDouble));
}

int ItemData::GetSpecialCoinExtraCoin(const ProgressionView& progression, engine::Random& random) const {
    float value = progression.GetUpgradePropertyByType(UpgradeType::SpecialCoinExtraCoin);
    float floor_value = std::floor(value);
    float ceil_value = std::ceil(value);
    // Drawn even when the value is whole, so each call takes one number from the generator.
    float draw = random.Value();
    // For 2.3 the fraction is about 0.3: a draw of 0.25 gives 3 and a draw of 0.6 gives 2. For a
    // whole value floor and ceiling are equal, so the draw does not matter.
    return static_cast<int>(draw <= value - floor_value ? ceil_value : floor_value);
}

int ItemData::RewardXP(const ProgressionView& progression) const {
    // Must come before the special coin test, because id 1015 passes that one too. This branch
    // returns the upgrade value alone, without rwd_xp.
    if (IsXpCoin())
        return WholePart(progression.GetUpgradePropertyByType(UpgradeType::XPCoinExtraXP));
    if (IsSpecialCoin())
        return rwd_xp + WholePart(progression.GetUpgradePropertyByType(UpgradeType::SpecialCoinExtraXP));
    return rwd_xp + WholePart(progression.GetUpgradePropertyByType(UpgradeType::CoinDouble));
}

std::string ItemData::ToString() const {
    return name + " - " + RowText::Of(rwd_primary) + " - " + RowText::Of(rwd_premium) + " - " +
           RowText::Of(rwd_xp);
}

#pragma once
#include <string>
#include <string_view>

#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/progression/ProgressionView.h"
#include "engine/platform/Random.h"

/// One kind of coin or item: display names and what collecting it grants.
/// Configuration row: the public fields are the table's columns.
class ItemData {
public:
    static constexpr std::string_view TypeName = "ItemData";
    static const RowSchema<ItemData>& Schema();

    std::string id;
    std::string name;
    std::string name_singular;
    std::string name_plural;
    std::string icon;
    int rwd_xp = 0;
    int rwd_primary = 0;
    int rwd_shake_points = 0;
    int rwd_spins = 0;
    int rwd_slots = 0;
    int rwd_premium = 0;
    float weight = 0.0f;

    bool IsSpecialCoin() const { return id != "1005"; }
    bool IsXpCoin() const { return id == "1015"; }
    /// Coins granted by collecting the item; a special coin's extra coins are drawn with `random`.
    int RewardCoinCount(const ProgressionView& progression, engine::Random& random) const;
    /// Extra coins of a special coin: the `SpecialCoinExtraCoin` value rounded up with the probability
    /// of its fraction, else down (2.3 gives 3 about three times in ten).
    int GetSpecialCoinExtraCoin(const ProgressionView& progression, engine::Random& random) const;
    /// XP granted by collecting the item.
    int RewardXP(const ProgressionView& progression) const;
    std::string ToString() const;
};

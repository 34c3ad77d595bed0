#pragma once
#include <string>
#include <string_view>

#include <array>
#include <vector>
#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/rows/UpgradeType.h"

/// One prize line: unlock level, prices and the tiers that set its upgrade value.
/// Configuration row: the public fields are the table's columns.
class CollectionData {
public:
    static constexpr std::string_view TypeName = "CollectionData";
    static const RowSchema<CollectionData>& Schema();

    std::string id;
    int save_key = 0;
    UpgradeType upgrade_type = UpgradeType::None;
    int unlock_level = 0;
    int spawn_premium_cost = 0;
    bool video_offer_allowed = false;
    std::string upgrade_cost;
    std::string require_prize_counts;

    /// One tier of the prize line: how many of each of its four prizes the tier requires (totals) and the
    /// premium cost of unlocking it.
    struct TierData {
        std::array<int, 4> requiredPrizeCounts{};
        int premiumUpgradeTierCost = 0;
    };

    /// Builds the tiers from `upgrade_cost` and `require_prize_counts`, one per cost entry. A tier without
    /// its four counts is logged; its missing counts are 0.
    void Initialize();
    const std::vector<TierData>& TierRequirementsData() const { return m_tiers; }
    /// The key word at position `save_key` (1-based) of the 17 words; empty (and logged) out of range.
    std::string SaveKey() const;
    std::string ToString() const {
        return RowText::Dashed(id, unlock_level, spawn_premium_cost, video_offer_allowed);
    }

    /// The 17 key words that name prize lines in save keys, in `save_key` order.
    static const std::array<std::string_view, 17> SaveKeyWords;

private:
    std::vector<TierData> m_tiers;
};

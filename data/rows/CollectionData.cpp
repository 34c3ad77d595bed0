/*
 * Binds the columns of a prize line to their fields and turns its two list columns into tiers.
 * Initialize must run after the columns are filled and before TierRequirementsData is read, since
 * the tier list is empty until then. SaveKey reads the save_key column directly and does not
 * depend on Initialize.
 */
#include "data/rows/CollectionData.h"

#include "data/screens/ListCell.h"
#include "engine/core/Log.h"

const RowSchema<CollectionData>& CollectionData::Schema() {
    static const RowSchema<CollectionData> schema =
        RowSchema<CollectionData>()
            .Add("id", &CollectionData::id)
            .Add("save_key", &CollectionData::save_key)
            .Add("upgrade_type", &CollectionData::upgrade_type)
            .Add("unlock_level", &CollectionData::unlock_level)
            .Add("spawn_premium_cost", &CollectionData::spawn_premium_cost)
            .Add("video_offer_allowed", &CollectionData::video_offer_allowed)
            .Add("upgrade_cost", &CollectionData::upgrade_cost)
            .Add("require_prize_counts", &CollectionData::require_prize_counts);
    return schema;
}

// The order is part of the data: save_key 1 is "Camera" and 17 is "Switch", so inserting or moving
// a word changes the key of existing rows.
const std::array<std::string_view, 17> CollectionData::SaveKeyWords = {
    "Camera", "Car", "Ring",   "Gyro",      "Pinata",     "Lipstick",     "Dagger",    "Plane", "Lighter",
    "Guitar", "Hat", "Marmot", "Headphone", "Skateboard", "BoxingGloves", "Cellphone", "Switch"};

void CollectionData::Initialize() {
    // Clearing first lets a second call rebuild the tiers instead of appending them again.
    m_tiers.clear();
    std::vector<int> costs = ListCell::ParseInts(upgrade_cost, ';', "CollectionData " + id + " upgrade_cost");
    std::vector<std::string> groups = ListCell::Split(require_prize_counts, '|');
    // The cost list sets the number of tiers; prize count groups beyond it are ignored. With costs
    // 10;20 and counts 1;2;3;4|2;4;6;8, the second tier costs 20 and requires 2, 4, 6 and 8.
    for (std::size_t i = 0; i < costs.size(); ++i) {
        TierData tier;
        tier.premiumUpgradeTierCost = costs[i];
        std::vector<int> counts;
        if (i < groups.size())
            counts = ListCell::ParseInts(groups[i], ';', "CollectionData " + id + " require_prize_counts");
        if (counts.size() < 4)
            engine::Log::Error("CollectionData " + id + ": tier " + std::to_string(i + 1) +
                               " lacks its four prize counts");
        // Both bounds matter: a short group leaves the remaining counts at 0, and numbers after
        // the fourth are dropped.
        for (std::size_t k = 0; k < 4 && k < counts.size(); ++k)
            tier.requiredPrizeCounts[k] = counts[k];
        m_tiers.push_back(tier);
    }
    if (save_key > static_cast<int>(SaveKeyWords.size()))
        engine::Log::Error("save_key out of range, id: " + id + " save_key:" + std::to_string(save_key));
}

std::string CollectionData::SaveKey() const {
    if (save_key < 1 || save_key > static_cast<int>(SaveKeyWords.size())) {
        engine::Log::Error("save_key out of range, id: " + id + " save_key:" + std::to_string(save_key));
        return {};
    }
    // The range check above keeps this index within 0 to 16.
    return std::string(SaveKeyWords[save_key - 1]);
}

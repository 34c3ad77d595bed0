#pragma once
#include <string>
#include <string_view>

#include <vector>
#include "data/config/RowSchema.h"
#include "data/config/RowText.h"

/// One badge piece: rewards, star count and its spawn weight by player level.
/// Configuration row: the public fields are the table's columns.
class BadgeData {
public:
    static constexpr std::string_view TypeName = "BadgeData";
    static const RowSchema<BadgeData>& Schema();

    std::string id;
    std::string name;
    int rwd_xp = 0;
    int rwd_primary = 0;
    int rwd_shake_points = 0;
    int star = 0;
    std::string level;
    std::string weight;

    /// Spawn weight at `playerLevel`: the weight of the last `level` threshold the level has reached,
    /// or the first weight below every threshold; 0 when the lists are empty.
    int GetCurrentWeight(int playerLevel) const;
    std::string ToString() const { return RowText::Dashed(id, name, star); }

private:
    void ParseLists() const;
    mutable bool m_lists_parsed = false;
    mutable std::vector<int> m_levels;
    mutable std::vector<int> m_weights;
};

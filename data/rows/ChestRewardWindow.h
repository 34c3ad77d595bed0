#pragma once
#include "data/config/TableTypes.h"
#include "data/rows/ChestRewardData.h"

/// Which chest reward rows a player can be given: a guaranteed row always, any other row when the level
/// and the VIP level counted from 1 lie in its windows. Used by the table checks.
class ChestRewardWindow {
public:
    /// Checks walk levels 1 to this (past the last level band) and VIP levels 0 to 7.
    static constexpr int kHighestCheckedLevel = 120;
    static constexpr int kHighestVipLevel = 7;

    static bool Admits(const ChestRewardData& row, int level, int vipLevel) {
        return row.level_min <= level && level <= row.level_max && row.vip_min <= vipLevel + 1 &&
               vipLevel + 1 <= row.vip_max;
    }
    /// Rows of `group` a chest can hold at the level and VIP level.
    static int CountAvailable(const RowList<ChestRewardData>& group, int level, int vipLevel) {
        int count = 0;
        for (const auto& row : group)
            if (row->guarantee || Admits(*row, level, vipLevel))
                ++count;
        return count;
    }
};

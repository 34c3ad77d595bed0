#pragma once
#include "data/config/TableTypes.h"
#include "data/rows/BadgeData.h"
#include "machine/field/ItemCollectable.h"

/// A badge piece on the field: its item identity is ("Badge", board identifier, `BadgeData` id) and
/// its data id the `BadgeData` id, which the reward components read for the coins, XP and shake
/// points a collection pays.
class Badge : public ItemCollectable {
    DECLARE_COMPONENT(Badge)
public:
    void Initialize() override;
    /// The piece's row, or null for an unknown data id.
    const RowPtr<BadgeData>& BadgeDataRow() const { return m_badge_data; }
    /// The row's spawn weight at the current level; 0 without a row.
    float Weight() const;

private:
    RowPtr<BadgeData> m_badge_data;
};

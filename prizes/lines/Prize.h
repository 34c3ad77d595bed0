#pragma once
#include "app/framework/values/IWeightedObject.h"
#include "data/config/TableTypes.h"
#include "data/rows/PrizeData.h"
#include "machine/field/ItemCollectable.h"

/// The item component of every prize template and prize on the field: its configuration row, its
/// weight in a random pick and whether its spawn adds the bonus mass and drag.
class Prize : public ItemCollectable, public IWeightedObject {
    DECLARE_COMPONENT(Prize)
public:
    static constexpr float kDefaultBaseWeight = 10.0f;

    bool m_adjust_drag = true;
    float m_base_weight = kDefaultBaseWeight;
    /// What a sold prize reports (no currency is paid for it).
    int m_sell_value = 0;

    /// The row's rarity; a template or prize without a row reads `Common`.
    ::Rarity Rarity() const override;
    /// Gathers the activators, then finds the row of the data id.
    void Initialize() override;
    /// The base weight, times the bonus mode's rare-prize factor for a `Rare` prize (not `SuperRare`).
    float Weight() const override;

    bool AdjustDrag() const { return m_adjust_drag; }
    const RowPtr<::PrizeData>& PrizeData() const;

private:
    /// Found on first need: templates get no lifecycle calls, so their row is looked up when read.
    mutable RowPtr<::PrizeData> m_prize_data;
};

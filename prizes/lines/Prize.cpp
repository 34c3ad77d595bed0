/*
 * Links a prize to its configuration row and derives rarity and pick weight from it; Rarity reads
 * the row through the lazy lookup, and Weight reads Rarity.
 */
#include "prizes/lines/Prize.h"

#include "data/config/DataManager.h"
#include "prizes/lines/PrizeManager.h"
#include "rewards/boosts/TimedBoostBonusMode.h"

const RowPtr<PrizeData>& Prize::PrizeData() const {
    // A lookup that finds no row is not remembered, so the next call tries again; an empty id is
    // never looked up.
    if (!m_prize_data && !DataID().empty())
        m_prize_data = DataManager::GetPrizeDataByID(DataID());
    return m_prize_data;
}

void Prize::Initialize() {
    ItemCollectable::Initialize();
    m_prize_data = DataManager::GetPrizeDataByID(DataID());
}

::Rarity Prize::Rarity() const {
    const RowPtr<::PrizeData>& row = PrizeData();
    if (!row)
        return ::Rarity::Common;
    switch (row->rarity) {
        case ::Rarity::Common:
        case ::Rarity::Uncommon:
        case ::Rarity::Rare:
        case ::Rarity::SuperRare:
            return row->rarity;
    }
    // A cell that named no rarity: the prize still belongs to one of the lists.
    return ::Rarity::Common;
}

float Prize::Weight() const {
    float factor = 1.0f;
    if (Rarity() == ::Rarity::Rare)
        if (const PrizeManager* prizes = PrizeManager::Instance())
            if (const TimedBoostBonusMode* bonus_mode = prizes->BonusMode())
                factor = bonus_mode->ActiveFactorRarePrizeSpawnRate();
    // With the default base of 10, an active factor of 2 gives a rare prize 20.
    return m_base_weight * factor;
}

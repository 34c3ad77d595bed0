/*
 * Looks up a field piece's badge row by data id at initialization and reads its level-dependent
 * spawn weight from it.
 */
#include "prizes/badges/Badge.h"

#include "data/config/DataManager.h"
#include "data/progression/Progression.h"

void Badge::Initialize() {
    ItemCollectable::Initialize();
    m_badge_data = DataManager::GetBadgeDataByID(DataID());
}

float Badge::Weight() const {
    return m_badge_data
               ? static_cast<float>(m_badge_data->GetCurrentWeight(Progression::CurrentPlayerLevel()))
               : 0.0f;
}

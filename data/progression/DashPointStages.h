#pragma once
#include "data/config/DataManager.h"
#include "data/save/SavedDataManager.h"

/// The two stages of today's dash-point track: the wallet logs reaching them and the daily quests
/// show them, so they sit with the wallet, below both.
class DashPointStages {
public:
    DashPointStages() = delete;

    /// Today's row of the dash-point track (the save's day counter picks it); null when absent.
    static RowPtr<DashPointData> CurrentRow() {
        const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
        const int day = save ? save->record().daynumber() : 0;
        const auto& rows = DataManager::dashPointDataList;
        return day >= 0 && day < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(day)] : nullptr;
    }
    /// The stored dash points reach the first (second) stage target of today's row.
    static bool IsFirstStageComplete() { return Reach(&DashPointData::target_1); }
    static bool IsSecondStageComplete() { return Reach(&DashPointData::target_2); }

private:
    static bool Reach(int DashPointData::*target) {
        const auto row = CurrentRow();
        const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
        return row && core && core->dashPoints >= (*row).*target;
    }
};

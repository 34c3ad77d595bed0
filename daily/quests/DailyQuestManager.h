#pragma once
#include "app/modules/Module.h"
#include "data/config/DataManager.h"
#include "data/save/SavedDataManager.h"
#include "root/startup/AppMain.h"
/// The daily quests.
class DailyQuestManager : public Module<DailyQuestManager> {
    DECLARE_COMPONENT(DailyQuestManager)
public:
    /// Today's row of the dash-point track (the save's day counter picks it); null when absent.
    static RowPtr<DashPointData> CurrentDashPointData() {
        const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
        const int day = save ? save->record().daynumber() : 0;
        const auto& rows = DataManager::dashPointDataList;
        return day >= 0 && day < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(day)] : nullptr;
    }
    /// The stored dash points reach the first (second) stage target of today's row.
    static bool IsDashPointFirstStageComplete() { return DashPointsReach(&DashPointData::target_1); }
    static bool IsDashPointSecondStageComplete() { return DashPointsReach(&DashPointData::target_2); }

protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &DailyQuestManager::OnBeforeSave);
        AppMain::OnTimeChangeEvent.Add(this, &DailyQuestManager::OnTimeChange);
    }

private:
    static bool DashPointsReach(int DashPointData::*target) {
        const auto row = CurrentDashPointData();
        const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
        return row && core && core->dashPoints >= (*row).*target;
    }
    void OnBeforeSave() {}
    void OnTimeChange() {}
};

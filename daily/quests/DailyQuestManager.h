#pragma once
#include "app/modules/Module.h"
#include "app/startup/GameShell.h"
#include "data/progression/DashPointStages.h"

/// The daily quests.
class DailyQuestManager : public Module<DailyQuestManager> {
    DECLARE_COMPONENT(DailyQuestManager)
public:
    /// Today's row of the dash-point track (the save's day counter picks it); null when absent.
    static RowPtr<DashPointData> CurrentDashPointData() { return DashPointStages::CurrentRow(); }
    /// The stored dash points reach the first (second) stage target of today's row.
    static bool IsDashPointFirstStageComplete() { return DashPointStages::IsFirstStageComplete(); }
    static bool IsDashPointSecondStageComplete() { return DashPointStages::IsSecondStageComplete(); }

protected:
    void AttemptToInitialize() override {
        GameShell::on_before_save_event.Add(this, &DailyQuestManager::OnBeforeSave);
        GameShell::OnTimeChangeEvent.Add(this, &DailyQuestManager::OnTimeChange);
    }

private:
    void OnBeforeSave() {}
    void OnTimeChange() {}
};

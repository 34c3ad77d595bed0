/*
 * Subscribes one module to the app's before-save and time-change events when it initializes; both
 * handlers have empty bodies and change no state.
 */
#pragma once
#include "app/AppMain.h"
#include "app/Module.h"
/// The daily quests.
class DailyQuestManager : public Module<DailyQuestManager> {
    DECLARE_COMPONENT(DailyQuestManager)
public:
protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &DailyQuestManager::OnBeforeSave);
        AppMain::OnTimeChangeEvent.Add(this, &DailyQuestManager::OnTimeChange);
    }

private:
    void OnBeforeSave() {}
    void OnTimeChange() {}
};

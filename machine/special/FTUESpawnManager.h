#pragma once
#include "app/modules/Module.h"
#include "app/startup/AppMain.h"
/// The scripted first-time special coins and prizes.
class FTUESpawnManager : public Module<FTUESpawnManager> {
    DECLARE_COMPONENT(FTUESpawnManager)
public:
protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &FTUESpawnManager::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};

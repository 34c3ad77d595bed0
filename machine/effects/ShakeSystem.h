#pragma once
#include "app/modules/Module.h"
#include "app/startup/AppMain.h"
/// The shake meter and the device shake.
class ShakeSystem : public Module<ShakeSystem> {
    DECLARE_COMPONENT(ShakeSystem)
public:
protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &ShakeSystem::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};

#pragma once
#include "app/modules/Module.h"
#include "app/startup/AppMain.h"
#include "rewards/boosts/BoostType.h"
/// The boost registry: instant and timed boosts among its children.
class BoostManager : public Module<BoostManager> {
    DECLARE_COMPONENT(BoostManager)
public:
    /// The registered boost of that type, instant boosts first; null when none is registered.
    static engine::Component* get_boost(BoostType) { return nullptr; }
    static engine::Component* get_timed_boost(BoostType) { return nullptr; }

protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &BoostManager::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};

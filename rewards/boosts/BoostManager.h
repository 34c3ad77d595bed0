#pragma once
#include "app/modules/Module.h"
#include "app/startup/AppMain.h"
#include "rewards/boosts/BoostType.h"
#include "rewards/boosts/TimedBoostMultiplier.h"
/// The boost registry: instant and timed boosts among its children.
class BoostManager : public Module<BoostManager> {
    DECLARE_COMPONENT(BoostManager)
public:
    /// The registered boost of that type, instant boosts first; null when none is registered.
    static engine::Component* get_boost(BoostType type) { return get_timed_boost(type); }
    /// The registered timed boost of that type (a child of the registry); null when none is.
    static engine::Component* get_timed_boost(BoostType type) {
        const BoostManager* manager = Instance();
        if (!manager || type == BoostType::Invalid)
            return nullptr;
        for (TimedBoostMultiplier* boost :
             manager->gameObject()->GetComponentsInChildren<TimedBoostMultiplier>(true))
            if (boost->boostType == type)
                return boost;
        return nullptr;
    }

protected:
    void AttemptToInitialize() override {
        AppMain::on_before_save_event.Add(this, &BoostManager::OnBeforeSave);
    }

private:
    void OnBeforeSave() {}
};

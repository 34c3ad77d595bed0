#pragma once
#include "app/modules/Module.h"
#include "app/startup/GameShell.h"
#include "rewards/boosts/BoostType.h"
#include "rewards/boosts/TimedBoostMultiplier.h"

class InstantBoostBase;

/// The boost registry: instant and timed boosts among its children. Once set up it starts the
/// celebration commands' instant boosts.
class BoostManager : public Module<BoostManager> {
    DECLARE_COMPONENT(BoostManager)
public:
    /// The registered boost of that type, instant boosts first; null when none is registered.
    static engine::Component* get_boost(BoostType type);
    /// The registered instant boost of that type (a child of the registry); null when none is.
    static InstantBoostBase* get_instant_boost(BoostType type);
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

    /// Triggers the instant boost of the type with the factor and gives it `on_deactivate`; false when
    /// no such boost is registered (the caller then completes without it).
    static bool StartInstantBoost(BoostType type, float factor, std::function<void()> on_deactivate);

protected:
    void AttemptToInitialize() override;
    void OnDestroyed() override;

private:
    void OnBeforeSave() {}
};

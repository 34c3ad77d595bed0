#include "rewards/boosts/BoostManager.h"

#include "machine/commands/ApplyInstantBoostCommand.h"
#include "rewards/boosts/InstantBoostBase.h"

engine::Component* BoostManager::get_boost(BoostType type) {
    if (InstantBoostBase* instant = get_instant_boost(type))
        return instant;
    return get_timed_boost(type);
}

InstantBoostBase* BoostManager::get_instant_boost(BoostType type) {
    const BoostManager* manager = Instance();
    if (!manager || type == BoostType::Invalid)
        return nullptr;
    for (InstantBoostBase* boost : manager->gameObject()->GetComponentsInChildren<InstantBoostBase>(true))
        if (boost->boostType == type)
            return boost;
    return nullptr;
}

bool BoostManager::StartInstantBoost(BoostType type, float factor, std::function<void()> on_deactivate) {
    InstantBoostBase* boost = get_instant_boost(type);
    if (!boost)
        return false;
    // Given before the trigger, so a sequence that ends at once still completes its caller.
    boost->set_on_deactivate_action(std::move(on_deactivate));
    boost->trigger(factor);
    if (boost->IsActive())
        return true;
    // Not started (no machine is current): it will not call back.
    boost->set_on_deactivate_action(nullptr);
    return false;
}

void BoostManager::AttemptToInitialize() {
    GameShell::on_before_save_event.Add(this, &BoostManager::OnBeforeSave);
    ApplyInstantBoostCommand::set_BoostStarter(&BoostManager::StartInstantBoost);
}

void BoostManager::OnDestroyed() {
    // Only the registry that installed the starter uninstalls it.
    if (IsInitialized())
        ApplyInstantBoostCommand::ResetStatics();
    Module<BoostManager>::OnDestroyed();
}

/*
 * Connects the chest dialog's static hooks in ChestFlights to the HUD. The installer only stores
 * functions: each one looks up its manager or page when it is called, so installing does not need
 * those to exist yet. A call that finds its target absent returns quietly.
 */
#include "root/startup/ChestDialogWiring.h"

#include "app/gui/GUIManager.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/core/Core.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/flyoffs/FlyoffManager.h"
#include "hud/page/MainPage.h"
#include "rewards/chests/ChestFlights.h"

namespace {

/// The collect burst from `from` (the screen centre without it) to `counter`'s fly-off destination,
/// both in the burst container's space.
void CollectToCounter(PlayerResourceType type, int amount, const engine::Transform* from,
                      WidgetPlayerResource* counter, bool showText, int textDepth) {
    CollectResourcesManager* collect = CollectResourcesManager::Instance();
    const engine::Transform* container = collect ? collect->parentContainer.get() : nullptr;
    const engine::Transform* target = counter ? counter->FlyoffDestination() : nullptr;
    // Both ends of the flight are needed before a burst starts. The null checks above let a
    // missing manager, container, counter or destination all end here.
    if (!container || !target)
        return;
    // World positions go through the container's inverse transform because its own move, scale or
    // rotation would otherwise shift the burst.
    const engine::Vector3 origin =
        from ? container->InverseTransformPoint(from->position()) : engine::Vector3::zero();
    collect->CollectResources(type, amount, origin, container->InverseTransformPoint(target->position()),
                              counter, showText, nullptr, textDepth);
}

void GainText(WidgetPlayerResource* counter, int amount, int depth) {
    if (FlyoffManager* flyoffs = FlyoffManager::Instance())
        flyoffs->ShowText(counter, FlyoffManager::SignedAmountText(amount), depth);
}

}  // namespace

void InstallChestDialogFlights() {
    ChestFlights::collectToCounter = CollectToCounter;
    ChestFlights::gainText = GainText;
    ChestFlights::refreshQuestButton = [] {
        if (MainPage* page = GUIManager::MainPage())
            page->UpdateDailyQuestButtonState();
    };
}

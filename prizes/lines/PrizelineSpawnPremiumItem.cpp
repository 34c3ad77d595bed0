/*
 * Turns a granted prize-line request into a queued drop and keeps a lifetime count of activations
 * in the player save. Queueing alone drops nothing: the entry waits until the drop queue is
 * started.
 */
#include "prizes/lines/PrizelineSpawnPremiumItem.h"

#include "app/host/Platform.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "prizes/lines/PrizelineSpawnEffect.h"

void PrizelineSpawnPremiumItem::apply_effects(const std::string& line_id, bool one_prize) {
    if (line_id.empty())
        return;
    if (PrizelineSpawnEffect* drops = PrizelineSpawnEffect::Instance())
        drops->add_prizeline_to_spawn_list(line_id, one_prize);
    if (auto* save = SavedDataManager::playerSave())
        save->set_int(ACTIVATIONS_KEY, save->get_int(ACTIVATIONS_KEY, 0) + 1);
}

bool PrizelineSpawnPremiumItem::IsVideoAvailable() const {
    return Platform::IsVideoAdsReady();
}

int PrizelineSpawnPremiumItem::ActivationsLifetime() const {
    const auto* save = SavedDataManager::playerSave();
    return save ? save->get_int(ACTIVATIONS_KEY, 0) : 0;
}

// Needs the drop queue module to exist, because the item is looked up as a component of the same
// object.
PrizelineSpawnPremiumItem* PrizelineSpawnPremiumItem::Find() {
    PrizelineSpawnEffect* drops = PrizelineSpawnEffect::Instance();
    return drops ? drops->GetComponent<PrizelineSpawnPremiumItem>() : nullptr;
}

/*
 * Turns a contact with the front-edge trigger into a collection. The collider is filtered by its
 * enabled state and layer, then resolved to its item, and only then do the sound, the shared
 * static event, the particle effect and the statistics count follow. Nothing here removes or
 * rewards the item; that is left to whoever listens to the event.
 */
#include "machine/field/DetectorCollection.h"

#include "app/device/PerformanceTracker.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Collider.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemColliderTag.h"
#include "machine/field/ItemLayers.h"

namespace {
constexpr const char* kGoldCoinDataId = "1005";

// With no player save the answer is false, so the detector stays silent.
bool SoundEffectsOn() {
    const auto* save = SavedDataManager::playerSave();
    return save && save->record().sfxon();
}

/// Plays `source` unless it is missing or already playing.
void PlayUnlessBusy(const engine::Handle<engine::AudioSource>& source) {
    if (engine::AudioSource* s = source.get(); s && !s->isPlaying())
        s->Play();
}
}  // namespace

void DetectorCollection::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->enabled())
        return;
    engine::GameObject* object = other->gameObject();
    const int layer = object->layer();
    if (layer != ItemLayers::Field && layer != ItemLayers::TowerOverlap)
        return;
    ItemCollectable* item = ItemColliderTag::FindItem(object);
    if (!item)
        return;
    if (SoundEffectsOn())
        PlayCollectSound(item);
    // An item taken while on the overlap layer goes back to the plain field layer, the only one
    // DetectorGutter accepts.
    if (layer == ItemLayers::TowerOverlap)
        object->set_layer(ItemLayers::Field);
    on_collection_event.Raise(item);
    // While particles of the system or its children are alive the effect is not restarted, so
    // items arriving close together share one burst.
    if (engine::ParticleSystem* fx = m_item_collection_fx.get(); fx && !fx->IsAlive(true))
        fx->Play(true);
    CountCollection(item);
}

// Raises one counter at most. The data id is tested before the system, so a "Prize" whose data id
// is "1001" would count as a giant coin and not as a prize.
void DetectorCollection::CountCollection(const ItemCollectable* item) {
    const std::string& data_id = item->DataID();
    if (data_id == kGoldCoinDataId)
        PerformanceTracker::Count(&PerformanceTracker::goldCoinCollectCount);
    else if (data_id == "1001")
        PerformanceTracker::Count(&PerformanceTracker::giantCoinCollectCount);
    else if (data_id == "1010")
        PerformanceTracker::Count(&PerformanceTracker::silverCoinCollectCount);
    else if (item->SystemId() == "Prize")
        PerformanceTracker::Count(&PerformanceTracker::prizeCollectCount);
}

void DetectorCollection::PlayCollectSound(const ItemCollectable* item) {
    // A special coin or prize whose source is still playing stays silent; plain coins overlap.
    const std::string& system = item->SystemId();
    // A "Coin" with data id "1010" uses the special source here, while one with "1005" fails this
    // test and falls through to the last branch.
    if (system == "Coin" && item->DataID() != kGoldCoinDataId) {
        PlayUnlessBusy(collectSpecialCoinAudio);
    } else if (system == "Prize") {
        PlayUnlessBusy(collectPrizeAudio);
    } else if (system == "Badge") {
        PlayUnlessBusy(collectBadgeAudio);
    } else if (item->DataID() == kGoldCoinDataId) {
        if (engine::AudioSource* source = collectCoinAudio.get(); source && collectCoinClip)
            source->PlayOneShot(collectCoinClip);
    }
}

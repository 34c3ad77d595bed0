#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

class ItemCollectable;

/// The trigger at the front edge of the field. An item pushed into it is announced through
/// `on_collection_event` (handled in the next frame), with a sound and the collection effect.
class DetectorCollection : public engine::Component {
    DECLARE_COMPONENT(DetectorCollection)
public:
    static inline engine::Event<ItemCollectable*> on_collection_event;

    engine::Handle<engine::ParticleSystem> m_item_collection_fx;
    engine::Handle<engine::AudioSource> collectSpecialCoinAudio;
    engine::Handle<engine::AudioSource> collectPrizeAudio;
    engine::Handle<engine::AudioSource> collectBadgeAudio;
    engine::Handle<engine::AudioSource> collectCoinAudio;
    std::shared_ptr<engine::AudioClip> collectCoinClip;

    void OnTriggerEnter(engine::Collider* other) override;

private:
    void PlayCollectSound(const ItemCollectable* item);
    /// The developer statistics counter of the item's kind (counted only while statistics are on).
    static void CountCollection(const ItemCollectable* item);
};

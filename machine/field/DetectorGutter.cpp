/*
 * Handles items that fall into a side gutter: a valid contact shows a splash, may play a sound and
 * raises the shared static event. Splashes come from a pool that grows on demand up to its
 * maximum, and running out of them never holds back the event.
 */
#include "machine/field/DetectorGutter.h"

#include <algorithm>

#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/physics/Collider.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemColliderTag.h"
#include "machine/field/ItemLayers.h"

void DetectorGutter::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->enabled())
        return;
    engine::GameObject* object = other->gameObject();
    if (object->layer() != ItemLayers::Field)
        return;
    ItemCollectable* item = ItemColliderTag::FindItem(object);
    if (!item)
        return;
    if (m_on_gutter_particle_template)
        ShowSplash(other->transform()->position());
    const auto* save = SavedDataManager::playerSave();
    engine::AudioSource* sound = gutterAudioSource.get();
    // The gold and silver coin ids drop silently, and other items do not restart a sound that is
    // still playing.
    if (save && save->record().sfxon() && sound && !sound->isPlaying() && item->DataID() != "1005" &&
        item->DataID() != "1010")
        sound->Play();
    on_gutter_event.Raise(item);
}

engine::ParticleSystem* DetectorGutter::TakeParticleSystem() {
    // Handles of destroyed systems must go first: the loop below dereferences each entry
    // unchecked, and dead entries would use up room in the pool.
    std::erase_if(m_particle_pool, [](const auto& pooled) { return !pooled.get(); });
    for (const auto& pooled : m_particle_pool)
        if (!pooled->isPlaying())
            return pooled.get();
    // With the default maximum of 10, an eleventh splash is skipped while ten are still playing.
    if (static_cast<int>(m_particle_pool.size()) >= m_particle_pool_max)
        return nullptr;
    engine::GameObject* made =
        gameObject()->scene()->Instantiate(m_on_gutter_particle_template.get(), transform());
    auto* system = made ? made->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!system) {
        engine::Log::Warning("DetectorGutter: the gutter particle template has no particle system");
        // A copy without a particle system cannot be pooled, so it is destroyed to keep each
        // failed attempt from leaving an object behind.
        if (made)
            engine::Object::Destroy(made);
        return nullptr;
    }
    m_particle_pool.emplace_back(system);
    return system;
}

void DetectorGutter::ShowSplash(const engine::Vector3& at) {
    engine::ParticleSystem* system = TakeParticleSystem();
    if (!system)
        return;
    // With the default offset of 1, a contact at x 1.4 and y 0.2 puts the splash at x 1.05 and y
    // 1.2; z is kept.
    const engine::Vector3 place(std::clamp(at.x, -PARTICLE_X_LIMIT, PARTICLE_X_LIMIT),
                                at.y + m_particle_offset_y, at.z);
    system->transform()->set_position(place);
    system->Stop(true);
    system->Play(true);
}

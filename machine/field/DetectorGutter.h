#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

class ItemCollectable;

/// A trigger in a side gutter. An item falling into it is announced through `on_gutter_event`
/// (handled in the next frame), with a pooled splash effect and a sound.
class DetectorGutter : public engine::Component {
    DECLARE_COMPONENT(DetectorGutter)
public:
    static inline engine::Event<ItemCollectable*> on_gutter_event;
    /// The splash is kept inside the field's width.
    static constexpr float PARTICLE_X_LIMIT = 1.05f;

    /// Template object carrying the splash particle system.
    engine::Handle<engine::GameObject> m_on_gutter_particle_template;
    float m_particle_offset_y = 1.0f;
    int m_particle_pool_max = 10;
    engine::Handle<engine::AudioSource> gutterAudioSource;

    void OnTriggerEnter(engine::Collider* other) override;
    std::size_t ParticlePoolSize() const { return m_particle_pool.size(); }

private:
    /// A splash that is not playing, made from the template while the pool has room; none when full.
    engine::ParticleSystem* TakeParticleSystem();
    void ShowSplash(const engine::Vector3& at);

    std::vector<engine::Handle<engine::ParticleSystem>> m_particle_pool;
};

#pragma once
#include "engine/core/Core.h"

namespace engine {
class ParticleSystem;
}

/// Keeps an effect on a moving item: copies the target's world pose each frame and hides the effect
/// once the target has fallen below the board (y < 0).
class TargetFollower : public engine::Component {
    DECLARE_COMPONENT(TargetFollower)
public:
    engine::Handle<engine::Transform> target;
    bool ignorePosition = false;
    bool ignoreRotation = false;
    engine::Handle<engine::ParticleSystem> fx;

    void Actuatre(engine::Transform* follow, bool ignore_position, bool ignore_rotation,
                  engine::ParticleSystem* effect);
    void Update() override;
};

/*
 * Each frame copies the followed transform's rotation and position, except those it was told to
 * ignore, until the target is gone or has dropped below height 0.
 */
#include "machine/activators/TargetFollower.h"

#include "engine/render/ParticleSystem.h"

void TargetFollower::Actuatre(engine::Transform* follow, bool ignore_position, bool ignore_rotation,
                              engine::ParticleSystem* effect) {
    target = follow;
    ignorePosition = ignore_position;
    ignoreRotation = ignore_rotation;
    fx = effect;
}

void TargetFollower::Update() {
    engine::Transform* followed = target.get();
    if (!followed)
        return;
    if (!ignoreRotation)
        transform()->set_rotation(followed->rotation());
    if (!ignorePosition)
        transform()->set_position(followed->position());
    // Tests the target's own height, so it works with the position ignored too. Clearing the
    // target makes later updates return early until Actuatre sets a new one.
    if (followed->position().y < 0.0f) {
        if (engine::ParticleSystem* effect = fx.get())
            effect->gameObject()->SetActive(false);
        target = nullptr;
    }
}

/*
 * Answers the touch pipeline's questions from the engine's input and physics layers, converting
 * their structures into the pipeline's own.
 */
#include "app/framework/input/EngineInputBackend.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

int EngineInputBackend::TouchCount() const {
    return engine::Input::touchCount();
}

InputBackend::Touch EngineInputBackend::GetTouch(int index) const {
    Touch touch;
    // With two touches, index 2 gets the default touch, whose phase is Stationary.
    if (index < 0 || index >= engine::Input::touchCount())
        return touch;
    const engine::Touch t = engine::Input::GetTouch(index);
    touch.phase = t.phase;
    touch.position = t.position;
    return touch;
}

bool EngineInputBackend::Raycast(const engine::Ray& ray, float max_distance, uint32_t layer_mask,
                                 engine::CameraPickHit& hit) const {
    engine::RaycastHit physics_hit;
    if (!engine::Physics::Raycast(ray, physics_hit, max_distance, layer_mask))
        return false;
    // A hit that leads to no object counts as a miss, although point and distance are already
    // filled in; read `hit` only after true.
    hit.object = physics_hit.collider ? physics_hit.collider->gameObject() : nullptr;
    hit.point = physics_hit.point;
    hit.distance = physics_hit.distance;
    return hit.object != nullptr;
}

InputBackend& InputBackend::EngineDefault() {
    // Built on the first call and kept until the program exits.
    static EngineInputBackend backend;
    return backend;
}

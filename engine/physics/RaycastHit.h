#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What a ray query found.
struct RaycastHit {
    Collider* collider = nullptr;
    /// The collider's body, null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The body's transform when there is one, else the collider's.
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
};

}  // namespace engine

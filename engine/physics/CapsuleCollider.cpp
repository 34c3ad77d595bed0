/*
 * Keeps a capsule's measurements and axis, hands them out as a ColliderShape and calls
 * NotifyShapeChanged after each accepted change.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::set_center(const Vector3& center) {
    m_center = center;
    NotifyShapeChanged();
}

void CapsuleCollider::set_radius(float radius) {
    m_radius = radius;
    NotifyShapeChanged();
}

void CapsuleCollider::set_height(float height) {
    m_height = height;
    NotifyShapeChanged();
}

void CapsuleCollider::set_direction(int direction) {
    // A refused axis keeps the old one and sends no notification; 3, for example, is logged and
    // dropped.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider::set_direction: axis " + std::to_string(direction) + " is not 0, 1 or 2");
        return;
    }
    m_direction = direction;
    NotifyShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = m_center;
    s.radius = m_radius;
    s.height = m_height;
    s.direction = m_direction;
    return s;
}

}  // namespace engine

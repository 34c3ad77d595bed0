/*
 * Keeps a box's centre and full size, hands them out as a ColliderShape and calls
 * NotifyShapeChanged after each change.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::set_center(const Vector3& center) {
    m_center = center;
    NotifyShapeChanged();
}

void BoxCollider::set_size(const Vector3& size) {
    m_size = size;
    NotifyShapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = m_center;
    s.size = m_size;
    return s;
}

}  // namespace engine

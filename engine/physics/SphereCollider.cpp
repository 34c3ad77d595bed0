/*
 * Stores a sphere's centre and radius, calls NotifyShapeChanged() after each set, and packs both
 * into a ColliderShape when shape() is called.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

void SphereCollider::set_center(const Vector3& center) {
    m_center = center;
    NotifyShapeChanged();
}

void SphereCollider::set_radius(float radius) {
    m_radius = radius;
    NotifyShapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = m_center;
    s.radius = m_radius;
    return s;
}

}  // namespace engine

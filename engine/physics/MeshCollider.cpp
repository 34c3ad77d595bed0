/*
 * Describes a collider either as a mesh or as a disc, with m_disc deciding which one shape()
 * reports. The mesh data stays in place while the disc is active, so ClearDisc can return to it
 * and FitDiscToMesh can measure it.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MeshCollider::set_convex(bool convex) {
    if (m_convex == convex)
        return;
    m_convex = convex;
    NotifyShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    NotifyShapeChanged();
}

void MeshCollider::SetDisc(float radius, float thickness, const Vector3& center) {
    m_disc = true;
    m_disc_radius = std::fabs(radius);
    m_disc_thickness = std::fabs(thickness);
    m_disc_center = center;
    NotifyShapeChanged();
}

bool MeshCollider::FitDiscToMesh() {
    if (m_vertices.empty())
        return false;
    Vector3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const Vector3& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    const Vector3 center = (lo + hi) * 0.5f;
    // Corners at x and z of ±1 with y from 0 to 0.2 give centre (0, 0.1, 0), squared radius 2, so
    // radius about 1.414 and thickness 0.2. Comparing squares leaves a single root at the end.
    float radius_squared = 0.0f;
    for (const Vector3& v : m_vertices) {
        const float dx = v.x - center.x, dz = v.z - center.z;
        radius_squared = std::max(radius_squared, dx * dx + dz * dz);
    }
    SetDisc(std::sqrt(radius_squared), hi.y - lo.y, center);
    return true;
}

void MeshCollider::ClearDisc() {
    if (!m_disc)
        return;
    m_disc = false;
    NotifyShapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    if (m_disc) {
        s.kind = ColliderShape::Kind::Disc;
        s.center = m_disc_center;
        s.radius = m_disc_radius;
        s.height = m_disc_thickness;
        s.direction = 1;
        return s;
    }
    s.kind = m_convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    // Points at this collider's own vectors without copying, so the result must not outlive it,
    // and a later SetMesh changes what it shows.
    s.vertices = &m_vertices;
    s.triangles = &m_triangles;
    return s;
}

}  // namespace engine

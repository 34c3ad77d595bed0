#include "engine/physics/MeshCollider.h"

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

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = m_convex ? ColliderShape::Kind::ConvexMesh : ColliderShape::Kind::TriangleMesh;
    s.vertices = &m_vertices;
    s.triangles = &m_triangles;
    return s;
}

}  // namespace engine

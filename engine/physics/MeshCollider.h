#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A collider from a mesh. Convex: the hull of the vertices (required on a dynamic body). Not convex:
/// the triangles as given, for static colliders only; on a moving body the hull is used instead.
class MeshCollider final : public Collider {
    DECLARE_COMPONENT(MeshCollider)

public:
    bool convex() const { return m_convex; }
    void set_convex(bool convex);
    /// Vertices in the object's local space; `triangles` holds three vertex indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles = {});
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& triangles() const { return m_triangles; }

    ColliderShape shape() const override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    bool m_convex = false;
};

}  // namespace engine

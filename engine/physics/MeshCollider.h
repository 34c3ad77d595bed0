#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A collider from a mesh. Convex: the hull of the vertices (required on a dynamic body). Not convex:
/// the triangles as given, for static colliders only; on a moving body the hull is used instead.
///
/// Coins: `SetDisc` (or `FitDiscToMesh`) makes the collider a thick disc about the local y axis
/// instead of the mesh. The disc is an exact cylinder with a dedicated contact against discs, boxes
/// and triangle meshes: a coin lying on a coin or on the board rests on several points like a box, and
/// it costs about what a box costs. The mesh stays for rendering; `convex` does not matter for a disc.
class MeshCollider final : public Collider {
    DECLARE_COMPONENT(MeshCollider)

public:
    bool convex() const { return m_convex; }
    void set_convex(bool convex);
    /// Vertices in the object's local space; `triangles` holds three vertex indices per triangle.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles = {});
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<int>& triangles() const { return m_triangles; }

    /// Collide as a disc of `radius` and `thickness` (object space, before scale) about the local y
    /// axis through `center`.
    void SetDisc(float radius, float thickness, const Vector3& center = Vector3::zero());
    /// Collide as the disc that bounds the mesh about the local y axis through the centre of the
    /// mesh's bounds: the largest distance of a vertex from that axis, the bounds' height. Answers
    /// false (and keeps the collider as it was) when the mesh has no vertices.
    bool FitDiscToMesh();
    /// Collide as the mesh again.
    void ClearDisc();
    bool isDisc() const { return m_disc; }
    float discRadius() const { return m_disc_radius; }
    float discThickness() const { return m_disc_thickness; }
    const Vector3& discCenter() const { return m_disc_center; }

    ColliderShape shape() const override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    bool m_convex = false;
    bool m_disc = false;
    float m_disc_radius = 0.5f;
    float m_disc_thickness = 0.1f;
    Vector3 m_disc_center;
};

}  // namespace engine

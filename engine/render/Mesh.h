#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// The built-in shapes, sized as the original engine's: cube 1 m, sphere 1 m across, cylinder and capsule
/// 2 m tall and 1 m across along y, plane 10 x 10 m in xz facing +y, quad 1 x 1 m in xy facing -z.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Triangle geometry: positions, normals, texture coordinates and one index list per sub-mesh.
/// Front faces wind clockwise seen from outside (left-handed convention). Back ends upload it on first
/// use and again whenever `version` changes.
class Mesh {
public:
    explicit Mesh(std::string name = {});

    /// A mesh from vertex and index lists; missing normals are computed, missing uvs are zero.
    static std::shared_ptr<Mesh> Create(std::vector<Vector3> vertices, std::vector<uint32_t> indices,
                                        std::vector<Vector3> normals = {}, std::vector<Vector2> uvs = {},
                                        std::string name = {});
    /// The shared built-in mesh of a shape (one instance per shape, so renderers batch). Treat it as
    /// read-only.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);

    const std::string& name() const { return m_name; }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    const std::vector<Vector3>& normals() const { return m_normals; }
    const std::vector<Vector2>& uv() const { return m_uv; }
    size_t subMeshCount() const { return m_submeshes.size(); }
    const std::vector<uint32_t>& GetTriangles(size_t submesh = 0) const;
    /// All indices of every sub-mesh, concatenated, and where each sub-mesh starts in that list.
    const std::vector<uint32_t>& allIndices() const { return m_all_indices; }
    size_t submeshStart(size_t submesh) const;
    const Bounds& bounds() const { return m_bounds; }

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uv);
    /// Sets the indices of a sub-mesh; indices out of range are refused (logged, returns false).
    bool SetTriangles(std::vector<uint32_t> indices, size_t submesh = 0);
    void RecalculateNormals();
    void RecalculateBounds();

    uint64_t id() const { return m_id; }
    uint64_t version() const { return m_version; }

private:
    void RebuildIndexList();

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv;
    std::vector<std::vector<uint32_t>> m_submeshes;
    std::vector<uint32_t> m_all_indices;
    Bounds m_bounds;
    uint64_t m_id;
    uint64_t m_version = 1;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Collects vertices and triangles into sub-meshes and builds a `Mesh` from them: the tool behind every
/// generated model. Triangles take the engine's winding (clockwise seen from outside) from their
/// vertex normals, so callers list corners in any order.
class MeshAssembler {
public:
    /// One point of a profile revolved by `Lathe`: radius and height, the profile's outward normal in
    /// the (radius, height) plane and the texture's v at this point.
    struct ProfilePoint {
        float radius = 0.0f;
        float height = 0.0f;
        Vector2 normal{1, 0};
        float v = 0.0f;
    };

    uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv = {});
    /// A triangle of three added vertices, wound to face the way their normals point.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Two triangles over the quad a, b, c, d (corners in order around its edge).
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    /// Starts a new sub-mesh: later triangles go to it (drawn with the renderer's next material).
    void NextSubmesh();

    /// Revolves a profile about the y axis in `segments` steps: each neighbouring pair of points
    /// becomes a band of quads; u runs once around (0 to `u_repeat`) from +x through +z.
    /// A point at radius 0 closes the band to a fan.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments, float u_repeat = 1.0f);
    /// A flat disc at `height` facing up (or down), its uv mapped from x and z onto `uv_rect`
    /// (x, y, width, height in texture space). `mirror_u` flips the image, so a face seen from below
    /// still reads the right way round.
    void Disc(float radius, float height, bool facing_up, int segments, const Rect& uv_rect,
              bool mirror_u = false);
    /// An axis-aligned box with flat faces; each face's uv spans 0..1 scaled by its size times
    /// `uv_per_unit` (0: 0..1 on every face).
    void Box(const Vector3& center, const Vector3& size, float uv_per_unit = 0.0f);
    /// A box with its edges and corners cut at 45 degrees by `bevel` (smaller than half of every side):
    /// the highlights along the cut edges make a block read as solid.
    void BevelledBox(const Vector3& center, const Vector3& size, float bevel);
    /// A flat rectangle through `center` spanned by `right` and `up` (full lengths), facing
    /// Cross(up, right), uv 0..1 from its bottom-left corner.
    void Quad(const Vector3& center, const Vector3& right, const Vector3& up,
              const Rect& uv_rect = {0, 0, 1, 1});

    size_t vertexCount() const { return m_positions.size(); }
    size_t triangleCount() const;

    /// The mesh of everything added (normals as given, bounds computed).
    std::shared_ptr<Mesh> Build(std::string name) const;

private:
    std::vector<Vector3> m_positions;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uvs;
    std::vector<std::vector<uint32_t>> m_submeshes{1};
};

}  // namespace engine

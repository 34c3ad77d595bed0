/*
 * Holds triangle geometry and raises a version number when vertices, normals, uvs or indices are
 * replaced, so that users can tell their copy is out of date. Vertices go in first, because
 * normals and uvs are checked against their count and indices against their range. The lists per
 * submesh are the source from which the single concatenated index list is rebuilt.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {
uint64_t g_next_mesh_id = 1;
// Lets GetTriangles return a reference even for a submesh that does not exist.
const std::vector<uint32_t> kNoIndices;
}  // namespace

Mesh::Mesh(std::string name) : m_name(std::move(name)), m_id(g_next_mesh_id++) {}

std::shared_ptr<Mesh> Mesh::Create(std::vector<Vector3> vertices, std::vector<uint32_t> indices,
                                   std::vector<Vector3> normals, std::vector<Vector2> uvs, std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    // Normals of the wrong count are replaced by computed ones, which need the triangles set
    // above.
    if (normals.size() == mesh->m_vertices.size())
        mesh->SetNormals(std::move(normals));
    else
        mesh->RecalculateNormals();
    if (uvs.size() == mesh->m_vertices.size())
        mesh->SetUVs(std::move(uvs));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    // One slot per PrimitiveType value, filled on first request and then shared. The array size
    // must grow with the enum.
    static std::array<std::shared_ptr<Mesh>, 6> built;
    auto& slot = built[static_cast<size_t>(type)];
    if (!slot)
        slot = MeshBuilder::Build(type);
    return slot;
}

const std::vector<uint32_t>& Mesh::GetTriangles(size_t submesh) const {
    return submesh < m_submeshes.size() ? m_submeshes[submesh] : kNoIndices;
}

size_t Mesh::submeshStart(size_t submesh) const {
    size_t start = 0;
    // An index past the last submesh gives the total: with lists of 6 and 3 indices, submesh 1
    // starts at 6, and 2 or 5 gives 9.
    for (size_t i = 0; i < submesh && i < m_submeshes.size(); ++i)
        start += m_submeshes[i].size();
    return start;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    m_vertices = std::move(vertices);
    // Keeps both arrays as long as the vertex list; added vertices point up until real normals are
    // set.
    m_normals.resize(m_vertices.size(), Vector3::up());
    m_uv.resize(m_vertices.size());
    RecalculateBounds();
    ++m_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    if (normals.size() != m_vertices.size()) {
        Log::Error("Mesh '" + m_name + "': normal count does not match the vertex count; refused");
        return;
    }
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
    if (uv.size() != m_vertices.size()) {
        Log::Error("Mesh '" + m_name + "': uv count does not match the vertex count; refused");
        return;
    }
    m_uv = std::move(uv);
    ++m_version;
}

bool Mesh::SetTriangles(std::vector<uint32_t> indices, size_t submesh) {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + m_name + "': index count is not a multiple of three; refused");
        return false;
    }
    // The whole list is checked before anything is stored, so a refused one leaves the mesh and
    // its version as they were.
    for (uint32_t i : indices) {
        if (i >= m_vertices.size()) {
            Log::Error("Mesh '" + m_name + "': index " + std::to_string(i) + " out of range; refused");
            return false;
        }
    }
    // Submeshes skipped over come into being empty: setting submesh 2 first also creates 0 and 1.
    if (submesh >= m_submeshes.size())
        m_submeshes.resize(submesh + 1);
    m_submeshes[submesh] = std::move(indices);
    RebuildIndexList();
    ++m_version;
    return true;
}

void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size());
    for (const auto& list : m_submeshes) {
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            const Vector3& a = m_vertices[list[t]];
            const Vector3& b = m_vertices[list[t + 1]];
            const Vector3& c = m_vertices[list[t + 2]];
            // Clockwise front faces: (b - a) x (c - a) points out of the face.
            Vector3 n = Vector3::Cross(b - a, c - a);
            // n is not normalised yet: its length is twice the triangle's area, so larger faces
            // weigh more in a shared vertex's normal.
            normals[list[t]] += n;
            normals[list[t + 1]] += n;
            normals[list[t + 2]] += n;
        }
    }
    // A vertex that no triangle uses, or whose face normals cancel out, has a zero sum and falls
    // back to up.
    for (auto& n : normals)
        n = n.sqrMagnitude() > 0.0f ? n.normalized() : Vector3::up();
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds{};
        return;
    }
    Vector3 lo = m_vertices[0], hi = m_vertices[0];
    for (const auto& v : m_vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::RebuildIndexList() {
    m_all_indices.clear();
    for (const auto& list : m_submeshes)
        m_all_indices.insert(m_all_indices.end(), list.begin(), list.end());
}

}  // namespace engine

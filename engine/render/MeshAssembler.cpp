/*
 * Collects vertices and triangles for simple solids and turns them into a Mesh. The shape methods
 * work out positions, normals and uvs, append them through AddVertex and join the returned indices
 * through AddTriangle, which settles the winding from the normals. Triangles go to the last
 * submesh, so NextSubmesh belongs between parts that are to be separate. Build copies the lists,
 * so the assembler can be filled further afterwards.
 */
#include "engine/render/MeshAssembler.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t MeshAssembler::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    m_positions.push_back(position);
    m_normals.push_back(normal.normalized());
    m_uvs.push_back(uv);
    return static_cast<uint32_t>(m_positions.size() - 1);
}

void MeshAssembler::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& pa = m_positions[a];
    const Vector3 face = Vector3::Cross(m_positions[b] - pa, m_positions[c] - pa);
    // The summed vertex normals tell which side is outside. If they point to +y and the cross
    // product to -y, the dot product is negative, and b and c are swapped to make the triangle
    // clockwise from outside.
    const Vector3 wanted = m_normals[a] + m_normals[b] + m_normals[c];
    if (face.sqrMagnitude() <= 0.0f)
        return;  // degenerate: nothing to draw
    auto& list = m_submeshes.back();
    if (Vector3::Dot(face, wanted) >= 0.0f)
        list.insert(list.end(), {a, b, c});
    else
        list.insert(list.end(), {a, c, b});
}

void MeshAssembler::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The corners must run round the outline, in either direction, because the split is along a to
    // c.
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void MeshAssembler::NextSubmesh() {
    m_submeshes.emplace_back();
}

void MeshAssembler::Lathe(const std::vector<ProfilePoint>& profile, int segments, float u_repeat) {
    if (profile.size() < 2 || segments < 3)
        return;
    const int columns = segments + 1;  // the seam repeats its first column with u = u_repeat
    std::vector<uint32_t> rings;
    rings.reserve(profile.size());
    // Each profile point becomes a ring of segments + 1 vertices: 8 segments and 3 points give 27.
    // The last column lies on the first but has its own u, so the texture does not run backwards
    // across the final segment.
    for (const ProfilePoint& p : profile) {
        rings.push_back(static_cast<uint32_t>(m_positions.size()));
        for (int i = 0; i < columns; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            const float angle = t * 2.0f * Mathf::PI;
            const float c = std::cos(angle), s = std::sin(angle);
            // The x of the profile normal is its radial part and is turned round the y axis just
            // as the radius is.
            AddVertex({p.radius * c, p.height, p.radius * s}, {p.normal.x * c, p.normal.y, p.normal.x * s},
                      {t * u_repeat, p.v});
        }
    }
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const uint32_t r0 = rings[k], r1 = rings[k + 1];
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = r0 + i, b = r0 + i + 1, c = r1 + i + 1, d = r1 + i;
            // A ring of radius 0 is a single point, so one of the quad's two triangles would have
            // no area; only the other is added.
            if (profile[k].radius <= 0.0f)
                AddTriangle(a, c, d);
            else if (profile[k + 1].radius <= 0.0f)
                AddTriangle(a, b, d);
            else
                AddQuad(a, b, c, d);
        }
    }
}

void MeshAssembler::Disc(float radius, float height, bool facing_up, int segments, const Rect& uv_rect,
                         bool mirror_u) {
    if (segments < 3)
        return;
    const Vector3 normal = facing_up ? Vector3::up() : Vector3::down();
    // Maps the disc's bounding square onto uv_rect: x = -radius gives u = 0, the centre 0.5 and x
    // = radius 1, reversed when mirror_u is set.
    auto uv_of = [&](float x, float z) {
        float u = 0.5f + (mirror_u ? -x : x) / (2.0f * radius);
        float v = 0.5f + z / (2.0f * radius);
        return Vector2{uv_rect.x + u * uv_rect.width, uv_rect.y + v * uv_rect.height};
    };
    const uint32_t centre = AddVertex({0, height, 0}, normal, uv_of(0, 0));
    const uint32_t first = static_cast<uint32_t>(m_positions.size());
    for (int i = 0; i < segments; ++i) {
        const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        AddVertex({x, height, z}, normal, uv_of(x, z));
    }
    // The uvs follow the position, so the rim needs no doubled vertex. The modulo closes the fan:
    // with 8 segments the last triangle joins rim vertices 7 and 0.
    for (int i = 0; i < segments; ++i)
        AddTriangle(centre, first + i, first + (i + 1) % segments);
}

void MeshAssembler::Quad(const Vector3& center, const Vector3& right, const Vector3& up, const Rect& uv) {
    // right and up are full edge lengths. With right = +x and up = +y the normal is -z, the side
    // from which a, b, c, d run clockwise.
    const Vector3 normal = Vector3::Cross(up, right).normalized();
    const Vector3 r = right * 0.5f, u = up * 0.5f;
    const uint32_t a = AddVertex(center - r - u, normal, {uv.x, uv.y});
    const uint32_t b = AddVertex(center - r + u, normal, {uv.x, uv.y + uv.height});
    const uint32_t c = AddVertex(center + r + u, normal, {uv.x + uv.width, uv.y + uv.height});
    const uint32_t d = AddVertex(center + r - u, normal, {uv.x + uv.width, uv.y});
    AddQuad(a, b, c, d);
}

void MeshAssembler::Box(const Vector3& center, const Vector3& size, float uv_per_unit) {
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 normal, right, up;
        float width, height;
    };
    // In each row up x right equals the normal, so the direction Quad derives agrees with the one
    // that offsets the face's centre.
    const Face faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, size.x, size.y},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, size.x, size.y},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, size.z, size.y},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, size.z, size.y},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, size.x, size.z},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}, size.x, size.z},
    };
    for (const Face& f : faces) {
        const Vector3 c = center + Vector3::Scale(f.normal, h);
        // A positive uv_per_unit tiles by size: a face 3 wide at 2 per unit spans u from 0 to 6.
        // Otherwise the face spans 0 to 1 whatever its size.
        const float su = uv_per_unit > 0 ? f.width * uv_per_unit : 1.0f;
        const float sv = uv_per_unit > 0 ? f.height * uv_per_unit : 1.0f;
        Quad(c, f.right * f.width, f.up * f.height, {0, 0, su, sv});
    }
}

// The patches share no vertices, so each keeps its own flat normal: 24 + 48 + 24 = 96 vertices and
// 12 + 24 + 8 = 44 triangles.
void MeshAssembler::BevelledBox(const Vector3& center, const Vector3& size, float bevel) {
    const Vector3 h = size * 0.5f;
    // Stopping just short of the smallest half extent keeps the inner box from collapsing. For
    // size (2, 1, 1) a bevel of 0.8 becomes 0.495, and inner is (0.505, 0.005, 0.005).
    bevel = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    if (bevel <= 0.0f) {
        Box(center, size);
        return;
    }
    // Every point of the surface lies on one of the 26 patches around the inner box (size - 2 bevel):
    // 6 faces, 12 cut edges and 8 cut corners. Each patch is flat with its own normal.
    const Vector3 inner = h - Vector3{bevel, bevel, bevel};
    auto corner = [&](int sx, int sy, int sz, Vector3 offset) {
        return center +
               Vector3{static_cast<float>(sx) * inner.x, static_cast<float>(sy) * inner.y,
                       static_cast<float>(sz) * inner.z} +
               offset;
    };
    // Faces: for each axis and sign, the face's four corners pushed out by the bevel along the normal.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vector3 n{0, 0, 0};
            (&n.x)[axis] = static_cast<float>(sign);
            const int u_axis = (axis + 1) % 3, v_axis = (axis + 2) % 3;
            uint32_t idx[4];
            const int su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                int s[3] = {0, 0, 0};
                s[axis] = sign;
                s[u_axis] = su[k];
                s[v_axis] = sv[k];
                // Along the axis, inner plus bevel brings the face back out to the full half
                // extent h.
                Vector3 p = corner(s[0], s[1], s[2], n * bevel);
                idx[k] = AddVertex(p, n, {su[k] > 0 ? 1.0f : 0.0f, sv[k] > 0 ? 1.0f : 0.0f});
            }
            AddQuad(idx[0], idx[1], idx[2], idx[3]);
        }
    }
    // Edges: along each axis, four edges between the two faces that meet there.
    for (int axis = 0; axis < 3; ++axis) {
        const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
        for (int s1 = -1; s1 <= 1; s1 += 2) {
            for (int s2 = -1; s2 <= 1; s2 += 2) {
                Vector3 n1{0, 0, 0}, n2{0, 0, 0};
                (&n1.x)[a1] = static_cast<float>(s1);
                (&n2.x)[a2] = static_cast<float>(s2);
                const Vector3 n = (n1 + n2).normalized();
                uint32_t idx[4];
                const int along[4] = {-1, 1, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int s[3] = {0, 0, 0};
                    s[axis] = along[k];
                    s[a1] = s1;
                    s[a2] = s2;
                    // The first two corners lie on the border of the n1 face and the last two on
                    // that of the n2 face, so the patch closes the gap between them.
                    Vector3 offset = (k == 0 || k == 1) ? n1 * bevel : n2 * bevel;
                    idx[k] = AddVertex(corner(s[0], s[1], s[2], offset), n, {0, 0});
                }
                AddQuad(idx[0], idx[1], idx[2], idx[3]);
            }
        }
    }
    // Corners: one triangle each, between the three faces.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2) {
                // The three points coincide with corners of the neighbouring faces. Their cross
                // product points outwards for (1, 1, 1) but inwards for (-1, 1, 1), where
                // AddTriangle swaps b and c.
                const Vector3 n =
                    Vector3{static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)}
                        .normalized();
                const uint32_t a = AddVertex(corner(sx, sy, sz, {bevel * sx, 0, 0}), n);
                const uint32_t b = AddVertex(corner(sx, sy, sz, {0, bevel * sy, 0}), n);
                const uint32_t c = AddVertex(corner(sx, sy, sz, {0, 0, bevel * sz}), n);
                AddTriangle(a, b, c);
            }
}

size_t MeshAssembler::triangleCount() const {
    size_t n = 0;
    for (const auto& s : m_submeshes)
        n += s.size() / 3;
    return n;
}

std::shared_ptr<Mesh> MeshAssembler::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // Vertices go in first, since Mesh checks the other lists against them.
    mesh->SetVertices(m_positions);
    mesh->SetNormals(m_normals);
    mesh->SetUVs(m_uvs);
    // Empty submeshes are passed on too, so the numbering in the mesh matches the order of the
    // NextSubmesh calls.
    for (size_t i = 0; i < m_submeshes.size(); ++i)
        mesh->SetTriangles(m_submeshes[i], i);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine

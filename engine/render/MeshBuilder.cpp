/*
 * Generates the positions, normals, uvs and triangles of the built-in shapes, centred on the
 * origin. Build picks a shape and its tessellation; that shape's function fills a local Geometry,
 * adding vertices before the triangles that index them. Finish then turns the triangles to agree
 * with their normals and moves the arrays into a Mesh. Shape code therefore needs right normals
 * and quad corners in order around the edge, but not a particular winding.
 */
#include "engine/render/MeshBuilder.h"

#include <cmath>
#include <utility>
#include <vector>

namespace engine {
namespace {

/// Geometry under construction; triangles may be given in either winding and are turned clockwise
/// (seen from the side their vertex normals face) when finished.
struct Geometry {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
        positions.push_back(p);
        normals.push_back(n.normalized());
        uvs.push_back(uv);
        return static_cast<uint32_t>(positions.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Splits along the diagonal a-c, so corners given in crossing order would make overlapping
    // triangles.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // Swaps two indices where the triangle's cross product opposes the sum of its corner normals.
    // Plane's first triangle has edges along (1, 0, 0) and (1, 0, 1), whose product points down
    // while the normals point up, so it is swapped. Zero-area triangles stay as they are.
    void OrientClockwise() {
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const Vector3& a = positions[indices[t]];
            const Vector3& b = positions[indices[t + 1]];
            const Vector3& c = positions[indices[t + 2]];
            Vector3 face = Vector3::Cross(b - a, c - a);
            Vector3 wanted = normals[indices[t]] + normals[indices[t + 1]] + normals[indices[t + 2]];
            if (Vector3::Dot(face, wanted) < 0.0f)
                std::swap(indices[t + 1], indices[t + 2]);
        }
    }
    // Call once, after the last triangle: the arrays are moved out. Orientation must come first
    // because it reads them.
    std::shared_ptr<Mesh> Finish(const char* name) {
        OrientClockwise();
        return Mesh::Create(std::move(positions), std::move(indices), std::move(normals), std::move(uvs),
                            name);
    }
};

constexpr float kTau = 2.0f * Mathf::PI;

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Build(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            return Sphere(24, 16);
        case PrimitiveType::Cylinder:
            return Cylinder(24);
        case PrimitiveType::Capsule:
            return Capsule(24, 8);
        case PrimitiveType::Plane:
            return Plane(10);
        case PrimitiveType::Quad:
            return Quad();
    }
    // Reached only by a value outside the enumerators above.
    return Cube();
}

std::shared_ptr<Mesh> MeshBuilder::Cube() {
    Geometry g;
    const Vector3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : axes) {
        // Two axes spanning the face.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // u must not be parallel to n, or this product is zero and the face collapses to a line.
        // For n = (1, 0, 0), u = (0, 1, 0) gives v = (0, 0, 1).
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        // Faces share no vertices (24 in all), since a cube corner needs a different normal for
        // each of its three faces.
        uint32_t a = g.Add(c - u * 0.5f - v * 0.5f, n, {0, 0});
        uint32_t b = g.Add(c + u * 0.5f - v * 0.5f, n, {1, 0});
        uint32_t d = g.Add(c + u * 0.5f + v * 0.5f, n, {1, 1});
        uint32_t e = g.Add(c - u * 0.5f + v * 0.5f, n, {0, 1});
        g.QuadFace(a, b, d, e);
    }
    return g.Finish("Cube");
}

// Builds rings + 1 rows of vertices from the top pole down, then joins neighbouring rows. Both
// arguments are divisors and must be above zero.
std::shared_ptr<Mesh> MeshBuilder::Sphere(int segments, int rings) {
    Geometry g;
    const float r = 0.5f;
    for (int ring = 0; ring <= rings; ++ring) {
        float phi = Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings);
        // The last column repeats the first one's position with u = 1 instead of 0; sharing
        // vertices would run the whole texture backwards across the last segment.
        for (int s = 0; s <= segments; ++s) {
            float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            g.Add(n * r, n, {static_cast<float>(s) / segments, 1.0f - static_cast<float>(ring) / rings});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            // With 24 segments a row holds 25 vertices, so ring 1, s = 2 gives a = 27, b = 28, c =
            // 53, d = 52.
            uint32_t a = ring * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // At the top pole a and b coincide, and at the bottom pole c and d do; the triangle
            // using both would have no area and is skipped.
            if (ring != 0)
                g.Triangle(a, b, c);
            if (ring != rings - 1)
                g.Triangle(a, c, d);
        }
    }
    return g.Finish("Sphere");
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(int segments) {
    Geometry g;
    // h is half the height: the side runs from y = -1 to 1.
    const float r = 0.5f, h = 1.0f;
    // Side.
    for (int s = 0; s <= segments; ++s) {
        float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
        Vector3 n{std::cos(theta), 0, std::sin(theta)};
        float u = static_cast<float>(s) / segments;
        g.Add({n.x * r, -h, n.z * r}, n, {u, 0});
        g.Add({n.x * r, h, n.z * r}, n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Vertices alternate bottom and top, so s = 1 gives 2, 3, 5, 4, in order around the quad.
        uint32_t a = 2 * s, b = a + 1, c = a + 3, d = a + 2;
        g.QuadFace(a, b, c, d);
    }
    // Caps.
    for (float y : {h, -h}) {
        // Caps need their own rim vertices: sharing the side's would blend the normals across the
        // edge.
        Vector3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        uint32_t centre = g.Add({0, y, 0}, n, {0.5f, 0.5f});
        uint32_t first = static_cast<uint32_t>(g.positions.size());
        for (int s = 0; s <= segments; ++s) {
            float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::cos(theta), cz = std::sin(theta);
            g.Add({cx * r, y, cz * r}, n, {0.5f + cx * 0.5f, 0.5f + cz * 0.5f});
        }
        for (int s = 0; s < segments; ++s)
            g.Triangle(centre, first + s, first + s + 1);
    }
    return g.Finish("Cylinder");
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(int segments, int rings) {
    Geometry g;
    const float r = 0.5f, half_body = 0.5f;
    // Two hemispheres joined by a straight band: rings of the top cap, then the bottom cap.
    std::vector<std::pair<float, float>> profile;  // (phi, y offset)
    // The equator enters twice, at y offset 0.5 and then -0.5, and the band between those entries
    // is the straight body. With 8 rings they are entries 8 and 9 of 18.
    for (int i = 0; i <= rings; ++i)
        profile.emplace_back(0.5f * Mathf::PI * static_cast<float>(i) / rings, half_body);
    for (int i = 0; i <= rings; ++i)
        profile.emplace_back(0.5f * Mathf::PI + 0.5f * Mathf::PI * static_cast<float>(i) / rings, -half_body);
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (size_t p = 0; p < profile.size(); ++p) {
        auto [phi, offset] = profile[p];
        for (int s = 0; s <= segments; ++s) {
            float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            Vector3 pos = n * r + Vector3{0, offset, 0};
            // v follows height, not phi, so the texture is not squeezed on the body: the upper
            // equator, y = 0.5, gets v = 0.75.
            g.Add(pos, n, {static_cast<float>(s) / segments, (pos.y + 1.0f) * 0.5f});
        }
    }
    for (uint32_t p = 0; p + 1 < profile.size(); ++p) {
        for (int s = 0; s < segments; ++s) {
            uint32_t a = p * row + s, b = a + 1, c = a + row + 1, d = a + row;
            if (p != 0)
                g.Triangle(a, b, c);
            // The last band starts at entry size - 2 and ends at the bottom pole.
            if (p + 2 != profile.size())
                g.Triangle(a, c, d);
        }
    }
    return g.Finish("Capsule");
}

std::shared_ptr<Mesh> MeshBuilder::Plane(int cells) {
    Geometry g;
    const float size = 10.0f;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            g.Add({(u - 0.5f) * size, 0, (v - 0.5f) * size}, Vector3::up(), {u, v});
        }
    const uint32_t row = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // With 10 cells a row holds 11 vertices, so x = 2, z = 1 has corners 13, 14, 25, 24.
            uint32_t a = z * row + x;
            g.QuadFace(a, a + 1, a + row + 1, a + row);
        }
    return g.Finish("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::Quad() {
    Geometry g;
    // The corners lie in z = 0, so this normal alone decides which side becomes the front.
    Vector3 n = Vector3::back();
    uint32_t a = g.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t b = g.Add({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t c = g.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t d = g.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    g.QuadFace(a, b, c, d);
    return g.Finish("Quad");
}

}  // namespace engine

#include "content/looks/CoinModel.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/render/Mesh.h"
#include "engine/render/MeshAssembler.h"

namespace content::looks {
namespace {
// The profile's normals (radial, up) at the border's top and at the rim.
constexpr engine::Vector2 kBorderNormal{0.12f, 1.0f};
constexpr engine::Vector2 kRimNormal{0.89f, 0.45f};
}  // namespace

using engine::Vector2;
using engine::Vector3;

Vector2 CoinModel::FaceUV(float x, float z, bool bottom) {
    const float u = 0.5f + (bottom ? -x : x) * 0.5f;
    const float v = (0.5f + z * 0.5f) * static_cast<float>(kFaceRows) / static_cast<float>(kTextureHeight);
    return {u, v};
}

std::shared_ptr<engine::Mesh> CoinModel::Mesh(float diameter, float thickness, int segments) {
    segments = std::clamp(segments, 24, 48);
    diameter = std::max(diameter, 1e-3f);
    thickness = std::clamp(thickness, 1e-4f, diameter);
    // Generated meshes are immutable and shared like the built-in primitives.
    static std::mutex guard;
    static std::map<std::tuple<float, float, int>, std::shared_ptr<engine::Mesh>> cache;
    std::lock_guard lock(guard);
    auto& mesh = cache[{diameter, thickness, segments}];
    if (!mesh)
        mesh = Build(diameter * 0.5f, thickness, segments);
    return mesh;
}

const std::vector<engine::OneSidedMesh>& CoinModel::OneSidedMeshes(float diameter, float thickness,
                                                                   int segments) {
    const std::shared_ptr<engine::Mesh> mesh = Mesh(diameter, thickness, segments);
    static std::mutex guard;
    static std::map<uint64_t, std::vector<engine::OneSidedMesh>> cache;
    std::lock_guard lock(guard);
    auto [it, added] = cache.try_emplace(mesh->id());
    if (added) {
        // Face normals of the far face lie within about 45 degrees of its axis (the step round the
        // field is the steepest), its flat parts within about 20.
        constexpr float kWholeFace = 60.0f, kFlatParts = 25.0f;
        for (Vector3 axis : {Vector3::up(), Vector3::down()})
            for (float tilt : {kWholeFace, kFlatParts})
                if (auto variant = engine::MakeOneSidedMesh(*mesh, axis, tilt))
                    it->second.push_back(std::move(*variant));
    }
    return it->second;
}

CoinModel::Heights CoinModel::HeightsOf(float radius, float thickness) {
    const float h = thickness * 0.5f;
    return {h, std::min(h * 0.4f, radius * (1.0f - kBevelStart)), h - std::min(h * 0.22f, radius * 0.04f)};
}

std::shared_ptr<const engine::DiscImpostor> CoinModel::Impostor(float diameter, float thickness,
                                                                int segments) {
    const std::shared_ptr<engine::Mesh> mesh = Mesh(diameter, thickness, segments);
    static std::mutex guard;
    static std::map<uint64_t, std::shared_ptr<const engine::DiscImpostor>> cache;
    std::lock_guard lock(guard);
    auto& disc = cache[mesh->id()];
    if (disc)
        return disc;
    // The mesh's own (clamped) size: its bounds span the diameter and the thickness.
    const engine::Vector3 size = mesh->bounds().size();
    const float radius = size.x * 0.5f;
    const Heights heights = HeightsOf(radius, size.y);
    auto made = std::make_shared<engine::DiscImpostor>();
    made->source_id = mesh->id();
    made->source_version = mesh->version();
    made->radius = radius;
    made->half_thickness = heights.half - heights.bevel * 0.5f;
    made->field_radius = kFieldRadius;
    made->border_radius = kBorderRadius;
    made->border_normal = kBorderNormal.normalized();
    made->rim_normal = kRimNormal.normalized();
    const float face_rows = static_cast<float>(kFaceRows) / static_cast<float>(kTextureHeight);
    made->face_uv = {0.5f, 0.5f, 0.5f * face_rows, 0.5f * face_rows};
    made->edge_v_bottom = static_cast<float>(kRimFirstRow) / static_cast<float>(kTextureHeight);
    made->edge_v_top = 1.0f;
    made->edge_half_height = heights.half - heights.bevel;
    disc = std::move(made);
    return disc;
}

std::shared_ptr<engine::Mesh> CoinModel::Build(float radius, float thickness, int segments) {
    engine::MeshAssembler m;
    const Heights heights = HeightsOf(radius, thickness);
    const float h = heights.half, bevel = heights.bevel, field_h = heights.field;
    const float r_field = radius * kFieldRadius, r_border = radius * kBorderRadius;

    auto ring_point = [&](int i, float r) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * engine::Mathf::PI;
        return Vector2{std::cos(a) * r, std::sin(a) * r};
    };
    // One ring of a face at radius r and height y with the profile's normal n (r, y components).
    auto face_ring = [&](float r, float y, Vector2 n, float side) {
        const bool bottom = side < 0.0f;
        std::vector<uint32_t> ring;
        for (int i = 0; i < segments; ++i) {
            const Vector2 p = ring_point(i, r), d = ring_point(i, 1.0f);
            ring.push_back(m.AddVertex({p.x, y * side, p.y}, {d.x * n.x, n.y * side, d.y * n.x},
                                       FaceUV(p.x / radius, p.y / radius, bottom)));
        }
        return ring;
    };
    auto band = [&](const std::vector<uint32_t>& inner, const std::vector<uint32_t>& outer) {
        for (int i = 0; i < segments; ++i) {
            const int j = (i + 1) % segments;
            m.AddQuad(inner[i], inner[j], outer[j], outer[i]);
        }
    };
    const Vector2 up{0, 1};
    for (float side : {1.0f, -1.0f}) {
        // The sunken field: a fan from the centre. Its edge rises to the border (the normal map draws
        // the step), whose top rolls over into the bevel: the normal turns from up to outward, so the
        // border reads rounded and its outer edge catches a bright line.
        const bool bottom = side < 0.0f;
        const uint32_t centre = m.AddVertex({0, field_h * side, 0}, {0, side, 0}, FaceUV(0, 0, bottom));
        const auto field = face_ring(r_field, field_h, up, side);
        for (int i = 0; i < segments; ++i)
            m.AddTriangle(centre, field[i], field[(i + 1) % segments]);
        const auto border = face_ring(r_border, h, kBorderNormal.normalized(), side);
        const auto rim = face_ring(radius, h - bevel, kRimNormal.normalized(), side);
        band(field, border);
        band(border, rim);
    }
    // The edge: one strip of the rim texture once round (the seam repeats its first column).
    const float v0 = static_cast<float>(kRimFirstRow) / static_cast<float>(kTextureHeight);
    std::vector<uint32_t> top, bottom;
    for (int i = 0; i <= segments; ++i) {
        Vector2 d = ring_point(i, 1.0f);
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        top.push_back(m.AddVertex({d.x * radius, h - bevel, d.y * radius}, {d.x, 0, d.y}, {u, 1.0f}));
        bottom.push_back(m.AddVertex({d.x * radius, -(h - bevel), d.y * radius}, {d.x, 0, d.y}, {u, v0}));
    }
    for (int i = 0; i < segments; ++i)
        m.AddQuad(top[i], top[i + 1], bottom[i + 1], bottom[i]);
    return m.Build("Coin");
}

}  // namespace content::looks

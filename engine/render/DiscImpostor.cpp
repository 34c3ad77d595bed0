#include "engine/render/DiscImpostor.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/RenderBatch.h"

namespace engine {
namespace {

// How far a pose may be from keeping circles round (relative), and how close to a face plane the eye
// may come, before the disc draws its mesh: the cover's edge band is worked out for a round disc seen
// from outside its faces.
constexpr float kRoundTolerance = 1e-3f;
constexpr float kFacePlaneMargin = 1.05f;

bool KeepsCirclesRound(const Matrix4x4& m) {
    const Vector3 c0{m.m[0], m.m[1], m.m[2]}, c1{m.m[4], m.m[5], m.m[6]}, c2{m.m[8], m.m[9], m.m[10]};
    const float l0 = c0.sqrMagnitude(), l1 = c1.sqrMagnitude(), l2 = c2.sqrMagnitude();
    if (!(l0 > 1e-12f) || !std::isfinite(l0 + l1 + l2))
        return false;
    const float tol = kRoundTolerance * l0;
    if (std::fabs(l1 - l0) > tol || std::fabs(l2 - l0) > tol)
        return false;
    if (std::fabs(Vector3::Dot(c0, c1)) > tol || std::fabs(Vector3::Dot(c1, c2)) > tol ||
        std::fabs(Vector3::Dot(c0, c2)) > tol)
        return false;
    return Vector3::Dot(c0, Vector3::Cross(c1, c2)) > 0.0f;  // mirrored poses draw their mesh
}

}  // namespace

std::shared_ptr<Mesh> NewDiscImpostorCover() {
    // Corners by direction from the eye's side (x) and across (z), y = 1 for a wall's foot: the octagon's
    // eight at -157.5 + 45 k degrees, then the feet below its six corners toward the eye's side.
    std::vector<Vector3> corners;
    auto corner = [&corners](float degrees, float foot) {
        const float a = degrees * Mathf::Deg2Rad;
        corners.push_back({std::cos(a), foot, std::sin(a)});
    };
    for (int k = 0; k < 8; ++k)
        corner(-157.5f + 45.0f * static_cast<float>(k), 0.0f);
    for (int k = 1; k <= 6; ++k)
        corner(-157.5f + 45.0f * static_cast<float>(k), 1.0f);
    // The octagon first: where a wall lies behind it, its pixels are hidden by the octagon's.
    std::vector<uint32_t> triangles;
    for (uint32_t k = 1; k + 1 < 8; ++k)
        triangles.insert(triangles.end(), {0, k, k + 1});
    for (uint32_t k = 1; k < 6; ++k) {
        const uint32_t top = k, next = k + 1, foot = 8 + (k - 1), next_foot = foot + 1;
        triangles.insert(triangles.end(), {top, foot, next_foot, top, next_foot, next});
    }
    const size_t count = corners.size();
    return Mesh::Create(std::move(corners), std::move(triangles), std::vector<Vector3>(count, Vector3::up()),
                        std::vector<Vector2>(count, Vector2{}), "Disc impostor");
}

bool DiscImpostorFits(const DiscImpostor& disc, const Mesh& drawn, const Matrix4x4& model,
                      const CameraView& view) {
    if (!disc.cover || disc.source_id != drawn.id() || disc.source_version != drawn.version() ||
        view.orthographic || !KeepsCirclesRound(model))
        return false;
    const Vector3 eye = model.inverse().MultiplyPoint3x4(view.position);
    const float distance = eye.magnitude();
    if (!std::isfinite(distance) || std::fabs(eye.y) <= disc.half_thickness * kFacePlaneMargin)
        return false;
    const float cos_max = std::cos(disc.max_view_angle_degrees * Mathf::Deg2Rad);
    return std::fabs(eye.y) >= distance * cos_max;
}

}  // namespace engine

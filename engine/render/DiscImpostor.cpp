#include "engine/render/DiscImpostor.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/RenderBatch.h"

namespace engine {
namespace {

// How far a pose may be from keeping circles round (relative), and how close to a face plane the eye
// may come, before the disc draws its mesh: the quad's edge band is worked out for a round disc seen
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

std::shared_ptr<Mesh> NewDiscImpostorQuad() {
    // The square first: where the wall lies behind it, its pixels are hidden by the square's.
    return Mesh::Create({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {2, 0, -1}, {2, 0, 1}},
                        {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2}, std::vector<Vector3>(6, Vector3::up()),
                        std::vector<Vector2>(6, Vector2{}), "Disc impostor");
}

bool DiscImpostorFits(const DiscImpostor& disc, const Mesh& drawn, const Matrix4x4& model,
                      const CameraView& view) {
    if (!disc.quad || disc.source_id != drawn.id() || disc.source_version != drawn.version() ||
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

#include "engine/render/OneSidedMesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/RenderBatch.h"

namespace engine {
namespace {

// Kept between the left-out faces and the camera: rounding in the transforms and in triangle set-up
// must never turn a left-out face into a front face.
constexpr float kAngleMarginDegrees = 2.0f;
constexpr float kRadiusMargin = 1.05f;

/// Out of the mesh's faces (its geometric normal, clockwise seen from outside), or nothing for a
/// degenerate triangle, which never draws and is kept.
std::optional<Vector3> FaceNormal(const Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const auto& p = mesh.vertices();
    const Vector3 n = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    const float length = n.magnitude();
    if (!(length > 1e-12f))
        return std::nullopt;
    return n / length;
}

}  // namespace

std::optional<OneSidedMesh> MakeOneSidedMesh(const Mesh& source, Vector3 axis, float max_tilt_degrees) {
    if (!(axis.magnitude() > 1e-6f))
        return std::nullopt;
    axis = axis.normalized();
    const float cos_max = std::cos(std::clamp(max_tilt_degrees, 0.0f, 89.0f) * Mathf::Deg2Rad);
    const auto& p = source.vertices();
    OneSidedMesh out;
    out.source_id = source.id();
    out.source_version = source.version();
    out.axis = axis;
    float cos_tilt = 1.0f;
    size_t left_out = 0, kept = 0;
    std::vector<std::vector<uint32_t>> submeshes(source.subMeshCount());
    for (size_t s = 0; s < source.subMeshCount(); ++s) {
        const auto& tris = source.GetTriangles(s);
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            const std::optional<Vector3> n = FaceNormal(source, a, b, c);
            const float away = n ? -Vector3::Dot(*n, axis) : -1.0f;
            if (away >= cos_max) {
                ++left_out;
                cos_tilt = std::min(cos_tilt, away);
                for (uint32_t v : {a, b, c})
                    out.radius = std::max(out.radius, p[v].magnitude());
            } else {
                ++kept;
                submeshes[s].insert(submeshes[s].end(), {a, b, c});
            }
        }
    }
    if (left_out == 0 || kept == 0)
        return std::nullopt;
    // Only the vertices the kept faces use: the driver transforms every vertex of a draw's range.
    std::unordered_map<uint32_t, uint32_t> remap;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    const auto& n = source.normals();
    const auto& uv = source.uv();
    for (auto& tris : submeshes)
        for (uint32_t& v : tris) {
            auto [it, added] = remap.emplace(v, static_cast<uint32_t>(vertices.size()));
            if (added) {
                vertices.push_back(p[v]);
                normals.push_back(v < n.size() ? n[v] : Vector3::up());
                uvs.push_back(v < uv.size() ? uv[v] : Vector2{});
            }
            v = it->second;
        }
    auto mesh = std::make_shared<Mesh>(source.name() + " (one-sided)");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    for (size_t s = 0; s < submeshes.size(); ++s)
        mesh->SetTriangles(std::move(submeshes[s]), s);
    mesh->RecalculateBounds();
    out.mesh = std::move(mesh);
    // The widest tilt plus the margin, kept as its cosine and sine.
    const float tilt = std::acos(std::clamp(cos_tilt, -1.0f, 1.0f)) + kAngleMarginDegrees * Mathf::Deg2Rad;
    out.cos_tilt = std::cos(tilt);
    out.sin_tilt = std::sin(tilt);
    return out;
}

bool HidesOnlyBackFaces(const OneSidedMesh& variant, const Matrix4x4& model, const CameraView& view) {
    // Whether a face shows does not change under an affine map: the sign of its normal against the
    // direction to the eye is the same in mesh space (the determinant's sign, which flips the winding,
    // is undone by the back end drawing mirrored batches with the other front face). So the test runs
    // in mesh space: a left-out face (normal n within the tilt of -axis, corners within `radius` of
    // the origin) is a back face when n . (eye - corner) < 0 for every corner.
    const Matrix4x4 to_mesh = model.inverse();
    Vector3 to_eye;
    float reach = 0.0f;  // how far the faces reach toward the eye, compared with the eye's distance
    if (view.orthographic) {
        to_eye = to_mesh.MultiplyVector(-view.forward);  // the eye is infinitely far: direction only
    } else {
        to_eye = to_mesh.MultiplyPoint3x4(view.position);
        reach = variant.radius * kRadiusMargin;
    }
    const float distance = to_eye.magnitude();
    if (!std::isfinite(distance) || !(distance > reach))
        return false;
    // With phi the angle between axis and the eye and t the widest tilt, n . eye <= -|eye| cos(phi + t).
    const float cos_phi = std::clamp(Vector3::Dot(variant.axis, to_eye) / distance, -1.0f, 1.0f);
    const float sin_phi = std::sqrt(std::max(0.0f, 1.0f - cos_phi * cos_phi));
    const float cos_sum = cos_phi * variant.cos_tilt - sin_phi * variant.sin_tilt;
    return cos_phi > 0.0f && cos_sum > 0.0f && distance * cos_sum > reach;
}

const Mesh* ChooseOneSidedMesh(const std::vector<OneSidedMesh>& variants, const Mesh& drawn,
                               const Matrix4x4& model, const CameraView& view) {
    for (const OneSidedMesh& v : variants)
        if (v.mesh && v.source_id == drawn.id() && v.source_version == drawn.version() &&
            HidesOnlyBackFaces(v, model, view))
            return v.mesh.get();
    return &drawn;
}

}  // namespace engine

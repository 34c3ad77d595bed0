#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OneSidedMesh.h"
#include "engine/render/RenderSystem.h"

namespace engine::testing {
namespace {

/// Whether the GL back end would cull triangle (a, b, c) of a mesh drawn with `model` by a camera at
/// `eye` looking along `forward` (perspective) or from infinitely far along -forward (orthographic):
/// the winding on screen after the real projection, front faces clockwise, mirrored draws flipped.
bool CulledOnScreen(const Vector3& a, const Vector3& b, const Vector3& c, const Matrix4x4& model,
                    const Vector3& eye, const Quaternion& look, bool orthographic) {
    const Matrix4x4 view = Matrix4x4::TRS(eye, look, Vector3::one()).inverse();
    const Matrix4x4 proj = orthographic ? Matrix4x4::OrthoLH(-5, 5, -5, 5, -50, 50)
                                        : Matrix4x4::PerspectiveLH(60.0f, 1.0f, 0.05f, 100.0f);
    const Matrix4x4 mvp = proj * view * model;
    Vector2 s[3];
    const Vector3 corners[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        const Vector4 clip = mvp * Vector4{corners[i].x, corners[i].y, corners[i].z, 1.0f};
        EXPECT_GT(clip.w, 0.0f) << "the test cases keep the mesh in front of the camera";
        s[i] = {clip.x / clip.w, clip.y / clip.w};
    }
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    const Vector3 c0{model.m[0], model.m[1], model.m[2]}, c1{model.m[4], model.m[5], model.m[6]},
        c2{model.m[8], model.m[9], model.m[10]};
    const bool mirrored = Vector3::Dot(c0, Vector3::Cross(c1, c2)) < 0;
    // Clockwise (negative area, y up) is the front; mirrored draws take counter-clockwise instead.
    return mirrored ? area <= 0.0f : area >= 0.0f;
}

/// The triangles of `source` that `variant` leaves out (by their corner positions).
std::vector<std::array<Vector3, 3>> LeftOut(const Mesh& source, const OneSidedMesh& variant) {
    std::vector<std::array<Vector3, 3>> kept_set, out;
    const auto& vp = variant.mesh->vertices();
    for (size_t s = 0; s < variant.mesh->subMeshCount(); ++s) {
        const auto& t = variant.mesh->GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            kept_set.push_back({vp[t[i]], vp[t[i + 1]], vp[t[i + 2]]});
    }
    const auto& p = source.vertices();
    for (size_t s = 0; s < source.subMeshCount(); ++s) {
        const auto& t = source.GetTriangles(s);
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const std::array<Vector3, 3> tri{p[t[i]], p[t[i + 1]], p[t[i + 2]]};
            bool kept = false;
            for (const auto& k : kept_set)
                kept = kept || (k[0] == tri[0] && k[1] == tri[1] && k[2] == tri[2]);
            if (!kept)
                out.push_back(tri);
        }
    }
    return out;
}

TEST(OneSidedMeshTest, LeavesOutTheFarSideAndOnlyTheVerticesItNoLongerUses) {
    auto cylinder = Mesh::CreatePrimitive(PrimitiveType::Cylinder);
    auto variant = MakeOneSidedMesh(*cylinder, Vector3::up(), 30.0f);
    ASSERT_TRUE(variant.has_value());
    EXPECT_EQ(variant->source_id, cylinder->id());
    EXPECT_EQ(variant->mesh->subMeshCount(), cylinder->subMeshCount());
    const auto left_out = LeftOut(*cylinder, *variant);
    ASSERT_FALSE(left_out.empty());
    for (const auto& tri : left_out)  // the bottom cap only
        for (const Vector3& corner : tri)
            EXPECT_FLOAT_EQ(corner.y, -1.0f);
    EXPECT_LT(variant->mesh->vertices().size(), cylinder->vertices().size());
    EXPECT_GE(variant->radius, 0.5f);
    // Nothing to leave out, or everything: no variant.
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);  // faces -z only
    EXPECT_FALSE(MakeOneSidedMesh(*quad, Vector3::back(), 10.0f).has_value());
    EXPECT_FALSE(MakeOneSidedMesh(*quad, Vector3::forward(), 10.0f).has_value());
}

/// A spinning top: a flat disc on top of a cone whose faces lean 45 degrees from straight down, so
/// which of them show depends on the camera's angle, not only on its side of a plane.
std::shared_ptr<Mesh> SpinningTop() {
    constexpr int kSides = 8;
    std::vector<Vector3> p{{0, 0, 0}, {0, -1, 0}};  // top centre, tip
    for (int i = 0; i < kSides; ++i) {
        const float a = static_cast<float>(i) * 2.0f * Mathf::PI / kSides;
        p.push_back({std::cos(a), 0, std::sin(a)});
    }
    std::vector<uint32_t> indices;
    auto add = [&](uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
        // Clockwise seen from outside: the cross product of the edges points out.
        if (Vector3::Dot(Vector3::Cross(p[b] - p[a], p[c] - p[a]), outward) < 0)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    };
    for (uint32_t i = 0; i < kSides; ++i) {
        const uint32_t j = 2 + (i + 1) % kSides;
        add(0, 2 + i, j, Vector3::up());
        add(1, 2 + i, j, (p[2 + i] + p[j]) * 0.5f + Vector3::down());
    }
    return Mesh::Create(std::move(p), std::move(indices));
}

TEST(OneSidedMeshTest, UsedOnlyWhereEveryLeftOutFaceIsCulledOnScreen) {
    auto top = SpinningTop();
    auto variant = MakeOneSidedMesh(*top, Vector3::up(), 50.0f);
    ASSERT_TRUE(variant.has_value());
    const auto left_out = LeftOut(*top, *variant);
    ASSERT_EQ(left_out.size(), 8u);
    struct Pose {
        const char* name;
        Matrix4x4 model;
    };
    const Pose poses[] = {
        {"flat coin", Matrix4x4::TRS({0.3f, 0, 0.2f}, Quaternion::Euler(4, 30, 0), {0.35f, 0.03f, 0.35f})},
        {"tilted", Matrix4x4::TRS({0, 0.5f, 1}, Quaternion::Euler(35, 70, 10), {1, 1, 1})},
        {"upside down", Matrix4x4::TRS({-0.5f, 0, 0}, Quaternion::Euler(180, 0, 0), {0.4f, 0.05f, 0.4f})},
        {"mirrored", Matrix4x4::TRS({0, 0, 0.5f}, Quaternion::Euler(10, 20, 0), {-0.5f, 0.1f, 0.5f})},
        {"squashed sideways", Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 60), {2.0f, 0.2f, 0.5f})},
    };
    int used = 0, checked = 0;
    for (const Pose& pose : poses) {
        for (float distance : {6.0f, 2.5f})
            for (int elevation = -80; elevation <= 88; elevation += 6) {
                for (int yaw = 0; yaw < 360; yaw += 45) {
                    for (bool ortho : {false, true}) {
                        // A camera at this distance and elevation, looking at the origin.
                        const Quaternion look =
                            Quaternion::Euler(static_cast<float>(elevation), static_cast<float>(yaw), 0);
                        const Vector3 forward = look * Vector3::forward();
                        const Vector3 eye = forward * -distance;
                        CameraView view{eye, forward, look * Vector3::right(), look * Vector3::up(), ortho};
                        ++checked;
                        if (!HidesOnlyBackFaces(*variant, pose.model, view))
                            continue;
                        ++used;
                        for (const auto& tri : left_out)
                            ASSERT_TRUE(CulledOnScreen(tri[0], tri[1], tri[2], pose.model, eye, look, ortho))
                                << pose.name << ", elevation " << elevation << ", yaw " << yaw
                                << (ortho ? ", orthographic" : "");
                    }
                }
            }
    }
    // The variant is worth having: it applies to a good share of these views.
    EXPECT_GT(used, checked / 5);
}

TEST(OneSidedMeshTest, DrawListTakesTheVariantSeenFromItsSideAndTheWholeMeshOtherwise) {
    Engine engine;
    GameObject* cam_go = engine.scene().CreateGameObject("Camera");
    auto* camera = cam_go->AddComponent<Camera>();
    auto cylinder = Mesh::CreatePrimitive(PrimitiveType::Cylinder);
    GameObject* coin = engine.scene().CreateGameObject("Coin");
    auto* renderer =
        coin->AddComponent<MeshRenderer>(cylinder, Material::Create(ShaderType::Lit, Color::white()));
    renderer->oneSidedMeshes.push_back(*MakeOneSidedMesh(*cylinder, Vector3::up(), 30.0f));
    renderer->oneSidedMeshes.push_back(*MakeOneSidedMesh(*cylinder, Vector3::down(), 30.0f));
    struct Case {
        const char* name;
        Vector3 camera_at;
        float pitch;
        const Mesh* expected;
    };
    const Case cases[] = {
        {"from above", {0, 6, -3}, 63, renderer->oneSidedMeshes[0].mesh.get()},
        {"from below", {0, -6, -3}, -63, renderer->oneSidedMeshes[1].mesh.get()},
        {"from the side", {0, 0, -6}, 0, cylinder.get()},
    };
    for (const Case& c : cases) {
        cam_go->transform()->set_position(c.camera_at);
        cam_go->transform()->set_rotation(Quaternion::Euler(c.pitch, 0, 0));
        CameraDrawList list;
        RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
        ASSERT_EQ(list.batches.size(), 1u) << c.name;
        EXPECT_EQ(list.batches[0].mesh, c.expected) << c.name;
    }
    // A variant of another mesh is never drawn in its place.
    renderer->mesh = Mesh::CreatePrimitive(PrimitiveType::Cube);
    cam_go->transform()->set_position({0, 6, -3});
    cam_go->transform()->set_rotation(Quaternion::Euler(63, 0, 0));
    CameraDrawList list;
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].mesh, renderer->mesh.get());
}

}  // namespace
}  // namespace engine::testing

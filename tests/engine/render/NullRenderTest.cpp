/*
 * Checks the render system's work on a backend that draws nothing, and the camera, mesh and
 * material rules it builds on. The fixture tests share a scene of a floor and three coins, so
 * their expected counts start from four instances. They either run frames and read the statistics,
 * or build a camera's draw list directly and look at its batches and instances. The later tests
 * need no scene fixture and cover screen conversion, triangle winding, index checks and material
 * properties.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "RenderSceneFixture.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace engine::testing {
namespace {

class NullRenderTest : public RenderSceneFixture {
protected:
    void SetUp() override {
        BuildScene();
        render = engine.AddSystem<RenderSystem>();
    }
    RenderSystem* render = nullptr;
};

TEST_F(NullRenderTest, SameSceneRunsHeadlessWithTheSameBatches) {
    ASSERT_FALSE(render->draws());
    engine.RunFrames(3, 1.0 / 60.0);
    EXPECT_EQ(render->stats().cameras, 2);
    // Floor + three coins of different unlit colours sharing the cylinder: colour is per instance.
    EXPECT_EQ(render->stats().mesh_batches, 2);
    EXPECT_EQ(render->stats().instances, 4);
    EXPECT_EQ(render->stats().overlay_batches, 1);
    // A capture request must be harmless without a picture: the frame runs, the capture stays
    // empty and a pixel reads as clear.
    render->RequestCapture();
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(render->lastCapture().empty());
    EXPECT_EQ(render->ReadPixel(10, 10), Color::clear());
}

TEST_F(NullRenderTest, HeadlessRunsSkipBuildingFramesNoOneSees) {
    // With this set, a backend that does not draw gets no draw lists at all, so the statistics
    // read zero. A capture request does not bring the building back.
    render->set_skip_undrawn_frames(true);
    engine.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(render->stats().cameras, 0);
    EXPECT_EQ(render->stats().draw_calls, 0);
    render->RequestCapture();
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(render->lastCapture().empty());
    // Counting again as soon as the frames are built.
    render->set_skip_undrawn_frames(false);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(render->stats().cameras, 2);
    EXPECT_EQ(render->stats().instances, 4);
}

TEST_F(NullRenderTest, RenderersStayInEnablingOrderWhenManySwitchOffAndOn) {
    // Enough renderers that the registry squeezes out the holes the switched-off ones leave.
    std::vector<MeshRenderer*> made;
    // The 300 cubes fall into three groups of 100 by i % 3: renderer disabled, object deactivated,
    // and left alone.
    for (int i = 0; i < 300; ++i)
        made.push_back(
            CreatePrimitiveObject(engine.scene(), PrimitiveType::Cube, Material::Create(ShaderType::Unlit))
                ->GetComponent<MeshRenderer>());
    auto live = [] {
        std::vector<const Renderer*> out;
        // The registry can hold null entries where renderers were switched off, so whoever walks
        // it has to skip them.
        for (const Renderer* r : Renderer::allRenderers())
            if (r)
                out.push_back(r);
        return out;
    };
    const std::vector<const Renderer*> before = live();
    std::vector<const Renderer*> expected;
    // The scene's own renderers registered before the cubes and keep their places at the front.
    for (const Renderer* r : before)
        if (std::find(made.begin(), made.end(), r) == made.end())
            expected.push_back(r);
    for (size_t i = 0; i < made.size(); ++i) {
        if (i % 3 == 0)
            made[i]->set_enabled(false);
        else if (i % 3 == 1)
            made[i]->gameObject()->SetActive(false);
    }
    for (size_t i = 0; i < made.size(); ++i)
        if (i % 3 == 2)
            expected.push_back(made[i]);
    EXPECT_EQ(live(), expected);
    // Switched on again, they go last, in the order they came back.
    for (size_t i = made.size(); i-- > 0;) {
        // The loop runs backwards, so the renderers return as 297, 294 and so on down to 0, an
        // order that differs from the one they were made in.
        if (i % 3 == 0) {
            made[i]->set_enabled(true);
            expected.push_back(made[i]);
        }
    }
    EXPECT_EQ(live(), expected);
    CameraDrawList list;
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    // The four of the scene, the 100 cubes never switched off and the 100 enabled again. The
    // deactivated group stays out.
    EXPECT_EQ(list.instances.size(), 4u + 200u);
}

TEST_F(NullRenderTest, CullingMaskAndDisabledRenderersLeaveTheDrawList) {
    CameraDrawList list;
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    EXPECT_EQ(list.instances.size(), 4u);
    // Clearing the coins' layer bit leaves only the floor.
    camera->cullingMask &= ~(1u << kCoinLayer);
    // The same list is passed again: building replaces its contents, or the counts would add up.
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    EXPECT_EQ(list.instances.size(), 1u);
    // All layers are shown again, so the next count falls only through the two coins switched off,
    // one by its renderer and one by its object.
    camera->cullingMask = ~0u;
    coins[0]->GetComponent<MeshRenderer>()->set_enabled(false);
    coins[1]->SetActive(false);
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    EXPECT_EQ(list.instances.size(), 2u);
}

TEST_F(NullRenderTest, DifferentTexturesOrShadersSplitBatches) {
    auto tex = Texture::Create(1, 1, {255, 0, 0, 255});
    // Asking for material() gives this renderer its own copy, so the other coins keep the plain
    // state.
    coins[0]->GetComponent<MeshRenderer>()->material()->set_mainTexture(tex);
    coins[1]->GetComponent<MeshRenderer>()->material()->set_shader(ShaderType::Lit);
    CameraDrawList list;
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    // The floor, the textured coin, the lit coin and the untouched coin each need a batch of their
    // own.
    EXPECT_EQ(list.batches.size(), 4u);
}

TEST_F(NullRenderTest, BlendedDrawsComeAfterOpaqueAndFarToNear) {
    auto glass = Material::Create(ShaderType::Transparent, Color{1, 1, 1, 0.5f});
    // The near object is made first, so creation order alone would give the wrong result. Two
    // different shapes let the batches be told apart by mesh.
    GameObject* near_go = CreatePrimitiveObject(engine.scene(), PrimitiveType::Cube, glass, "Near");
    near_go->transform()->set_position({0, 0, -2});
    GameObject* far_go = CreatePrimitiveObject(engine.scene(), PrimitiveType::Sphere, glass, "Far");
    far_go->transform()->set_position({0, 0, 4});
    CameraDrawList list;
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    ASSERT_EQ(list.batches.size(), 4u);
    // Batches 0 and 1 are the opaque floor and coins. The sphere at z = 4 is farther from the
    // camera than the cube at z = -2 and has to be drawn before it, since blending depends on what
    // is already there.
    EXPECT_EQ(list.batches[2].mesh, Mesh::CreatePrimitive(PrimitiveType::Sphere).get());
    EXPECT_EQ(list.batches[3].mesh, Mesh::CreatePrimitive(PrimitiveType::Cube).get());
}

TEST_F(NullRenderTest, OpaqueDrawsOfStaticObjectsComeFirstInTheirOwnBatches) {
    // A static coin shares mesh and state with the other two, and the static floor sits in a later
    // queue than they do; a static pane of glass stays with the blended draws.
    coins[1]->isStatic = true;
    floor->isStatic = true;
    // 2400 is later than the unlit default of 2000, so by queue alone the floor would follow the
    // dynamic coins. Being static has to outrank the queue.
    floor->GetComponent<MeshRenderer>()->material()->set_renderQueue(2400);
    auto glass = Material::Create(ShaderType::Transparent, Color{1, 1, 1, 0.5f});
    GameObject* pane = CreatePrimitiveObject(engine.scene(), PrimitiveType::Quad, glass, "Pane");
    pane->isStatic = true;
    CameraDrawList list;
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    // Expected order: static coin, static floor, the two dynamic coins, glass. Among the static
    // batches the queue still decides.
    ASSERT_EQ(list.batches.size(), 4u);
    const RenderBatch& static_coin = list.batches[0];
    EXPECT_TRUE(static_coin.is_static);
    EXPECT_EQ(static_coin.count, 1u);
    // A batch names its instances by a first index and a count into the shared list; element 12 of
    // the model matrix is the x position.
    EXPECT_EQ(list.instances[static_coin.first].model[12], coins[1]->transform()->position().x);
    EXPECT_TRUE(list.batches[1].is_static);
    EXPECT_EQ(list.batches[1].mesh, Mesh::CreatePrimitive(PrimitiveType::Plane).get());
    EXPECT_FALSE(list.batches[2].is_static);
    EXPECT_EQ(list.batches[2].count, 2u);  // the other coins still batch together
    // The pane's object is static, but its batch is not marked so: blended draws have to come
    // after everything opaque, moving objects included.
    EXPECT_FALSE(list.batches[3].is_static);
    EXPECT_EQ(list.batches[3].material, glass.get());
}

TEST_F(NullRenderTest, ClonedRendererMakesItsOwnMaterialCopy) {
    auto* original = coins[0]->GetComponent<MeshRenderer>();
    auto own = original->material();
    own->set_color(Color::yellow());
    // The clone starts with the original's own material, not yet with a copy.
    GameObject* clone = engine.scene().Instantiate(coins[0]);
    auto* copy = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->sharedMaterial(), own);  // shared until touched
    // The first material() call on the clone makes the copy, so the blue lands there and the
    // original stays yellow. Reading sharedMaterial() makes no copy.
    copy->material()->set_color(Color::blue());
    EXPECT_NE(copy->sharedMaterial(), own);
    EXPECT_EQ(own->color(), Color::yellow());
    EXPECT_EQ(original->material(), own);  // the original keeps its copy
}

TEST_F(NullRenderTest, ParticlesAreDrawnAsOneDynamicBatch) {
    GameObject* fx = engine.scene().CreateGameObject("Sparkle");
    auto* ps = fx->AddComponent<ParticleSystem>();
    // Playback is switched off so that the particles come from the explicit Emit call; all five
    // must fit in one batch.
    ps->playOnAwake = false;
    ps->Emit(5);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(render->stats().dynamic_batches, 1);
}

TEST(CameraConversion, WorldToScreenAndScreenToRayAgree) {
    Screen::SetSize(540, 960);
    Engine engine;
    GameObject* go = engine.scene().CreateGameObject("Cam");
    go->transform()->set_position({1, 7, -9});
    go->transform()->set_rotation(Quaternion::Euler(35, 10, 0));
    auto* cam = go->AddComponent<Camera>();
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (Vector3 world : {Vector3{0, 0, 2}, Vector3{-3, 1, 5}, Vector3{2.5f, -1, 8}}) {
            Vector3 screen = cam->WorldToScreenPoint(world);
            // The ray needs only x and y of the screen point, while the way back to the world
            // below also uses z, the depth.
            Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
            Vector3 to_point = world - ray.origin;
            // Taking away the part along the ray leaves the point's distance from it. This relies
            // on the direction having unit length.
            Vector3 off_ray = to_point - ray.direction * Vector3::Dot(to_point, ray.direction);
            EXPECT_LT(off_ray.magnitude(), 1e-3f) << "ortho " << ortho;
            Vector3 back = cam->ScreenToWorldPoint(screen);
            EXPECT_LT((back - world).magnitude(), 1e-3f) << "ortho " << ortho;
        }
    }
    // +x is to the right and +y up on screen; the camera looks along +z.
    cam->orthographic = false;
    go->transform()->set_rotation(Quaternion::identity());
    go->transform()->set_position({0, 0, 0});
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 5});
    // Half of the 540 by 960 screen: a point straight ahead lands in the middle, and its z is the
    // distance along the view, 5.
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 5}).x, 270.0f);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 5}).y, 480.0f);
}

TEST(MeshTest, PrimitivesWindClockwiseSeenFromOutside) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                               PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto mesh = Mesh::CreatePrimitive(type);
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& idx = mesh->GetTriangles(0);
        ASSERT_FALSE(idx.empty());
        for (size_t t = 0; t < idx.size(); t += 3) {
            Vector3 face = Vector3::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            // A triangle with almost no area has no usable direction, so it is passed over.
            if (face.sqrMagnitude() < 1e-12f)
                continue;
            // The sum of the three vertex normals stands for outward, which also works where
            // normals are smoothed across a curved surface.
            ASSERT_GT(Vector3::Dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]), 0.0f)
                << mesh->name() << " triangle " << t / 3;
        }
    }
    // Asking twice gives the same mesh object. Cylinders can therefore share a batch, and tests
    // can compare mesh pointers.
    EXPECT_EQ(Mesh::CreatePrimitive(PrimitiveType::Cylinder), Mesh::CreatePrimitive(PrimitiveType::Cylinder));
    Bounds cyl = Mesh::CreatePrimitive(PrimitiveType::Cylinder)->bounds();
    EXPECT_NEAR(cyl.size().y, 2.0f, 1e-5f);
    EXPECT_NEAR(cyl.size().x, 1.0f, 1e-5f);
}

TEST(MeshTest, OutOfRangeIndicesAreRefused) {
    LogCapture log;
    auto mesh = Mesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    // Three vertices allow indices 0 to 2, so 3 is out of range; the next call fails because two
    // indices do not make a triangle.
    EXPECT_FALSE(mesh->SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh->SetTriangles({0, 1}));
    // A refused call leaves the earlier triangles in place and logs one error.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(MaterialTest, NamedPropertiesAndDefaults) {
    auto m = Material::Create(ShaderType::Unlit, Color::red(), "Display");
    EXPECT_TRUE(m->HasProperty("_Color"));
    // A name outside the defaults exists only once it has been set; reading a missing float gives
    // 0 rather than failing.
    EXPECT_FALSE(m->HasProperty("_WaveScale"));
    m->SetFloat("_WaveScale", 3.0f);
    m->SetVector("_BBoxMin", {1, 2, 3, 0});
    EXPECT_TRUE(m->HasProperty("_WaveScale"));
    EXPECT_EQ(m->GetFloat("_WaveScale"), 3.0f);
    EXPECT_EQ(m->GetFloat("_Missing"), 0.0f);
    EXPECT_EQ(m->GetVector("_BBoxMin"), (Vector4{1, 2, 3, 0}));
    EXPECT_EQ(m->renderQueue(), 2000);
    // The queue follows the shader, 2000 for unlit and 3000 for additive, until a value set by
    // hand takes its place.
    m->set_shader(ShaderType::Additive);
    EXPECT_EQ(m->renderQueue(), 3000);
    m->set_renderQueue(3016);
    EXPECT_EQ(m->renderQueue(), 3016);
    // The copy carries the values over but has its own id and storage, so the write below does not
    // reach the original.
    auto copy = m->Instantiate();
    copy->SetFloat("_WaveScale", 1.0f);
    EXPECT_EQ(m->GetFloat("_WaveScale"), 3.0f);
    EXPECT_NE(copy->id(), m->id());
    EXPECT_EQ(copy->name(), "Display (Instance)");
}

}  // namespace
}  // namespace engine::testing

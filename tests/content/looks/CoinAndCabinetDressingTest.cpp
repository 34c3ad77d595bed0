/*
 * Checks the coin's mesh, its one-sided copies and its disc impostor vertex by vertex, then what
 * dressing does to coins, the plow and the cabinet. The CoinModel tests rely on the factories
 * handing back the same object for the same size, so they compare pointers, and on source_id tying
 * a derived shape to the mesh it stands for. The dressing tests build bare game objects, pass them
 * to DressCoin or DressCabinet and inspect the children, renderers and materials left behind; no
 * pixel is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/looks/CabinetDressing.h"
#include "content/looks/CabinetGeometry.h"
#include "content/looks/CoinDressing.h"
#include "content/looks/CoinModel.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/InterpolatedPose.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "machine/plow/Plow.h"

namespace {

using content::looks::CoinLook;
using content::looks::CoinModel;
using engine::Vector2;
using engine::Vector3;
namespace g = content::looks::geometry;

TEST(CoinModelTest, IsADiscOfTheAskedSizeWoundByItsNormalsAndShared) {
    auto mesh = CoinModel::Mesh(0.35f, 0.06f);
    const Vector3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, 0.35f, 1e-4f);
    EXPECT_NEAR(size.z, 0.35f, 1e-3f);
    EXPECT_NEAR(size.y, 0.06f, 1e-4f);
    // Pointer comparison: an equal size must return the very same mesh object, and a different
    // size must not be served from it.
    EXPECT_EQ(CoinModel::Mesh(0.35f, 0.06f), mesh);
    EXPECT_NE(CoinModel::Mesh(0.7f, 0.1f), mesh);
    // Outside 24..48 segments the count is clamped, so both ask for the same mesh.
    EXPECT_EQ(CoinModel::Mesh(0.35f, 0.06f, 4), CoinModel::Mesh(0.35f, 0.06f, 24));

    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->GetTriangles(0);
    // Counts triangles whose corner order disagrees with their normals. The cross product of two
    // sides gives the direction the winding faces, and its dot product with the summed corner
    // normals is positive when both agree. Zero counts as a failure too, so a triangle without
    // area is also caught. A triangle wound the wrong way would vanish under back-face culling.
    int against = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f)
            ++against;
    }
    EXPECT_EQ(against, 0);
    // Faces use the face square of the texture, the edge the rim strip.
    const float face_top = static_cast<float>(CoinModel::kFaceRows) / CoinModel::kTextureHeight;
    // Texture rows become v coordinates when divided by the texture height. Faces must stay at or
    // below the first limit and the rim at or above the second.
    const float rim_bottom = static_cast<float>(CoinModel::kRimFirstRow) / CoinModel::kTextureHeight;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 uv = mesh->uv()[i];
        // A vertex belongs to the edge when its normal is horizontal, so y is about 0. Any vertex
        // with a tilted normal is held to the face's part of the texture.
        const bool edge = std::fabs(n[i].y) < 1e-4f;
        if (edge)
            EXPECT_GE(uv.y, rim_bottom - 1e-4f);
        else
            EXPECT_LE(uv.y, face_top + 1e-4f);
    }
}

TEST(CoinModelTest, OneSidedCopiesLeaveOutOnlyTheFarFaceAndRideOnDressedCoins) {
    auto mesh = CoinModel::Mesh(0.35f, 0.06f);
    const auto& variants = CoinModel::OneSidedMeshes(0.35f, 0.06f);
    ASSERT_EQ(variants.size(), 4u);  // whole far face, far face's flat parts; seen from above, below
    // Compares addresses: the list itself is kept between calls, not only the meshes in it.
    EXPECT_EQ(&CoinModel::OneSidedMeshes(0.35f, 0.06f), &variants);
    const size_t whole = mesh->vertices().size();
    for (size_t i = 0; i < variants.size(); ++i) {
        const auto& variant = variants[i];
        EXPECT_EQ(variant.source_id, mesh->id());
        EXPECT_EQ(variant.axis.y, i < 2 ? 1.0f : -1.0f);
        // Every vertex of the near face and of the edge is kept; some of the far face's are not.
        const auto& kept = variant.mesh->vertices();
        EXPECT_LT(kept.size(), whole);
        for (const Vector3& p : mesh->vertices()) {
            // The product is positive on the side the axis points to. For a variant with axis.y of
            // -1, a vertex at y -0.03 gives 0.03 and must be kept, while one at y 0.03 gives -0.03
            // and may be missing.
            if (p.y * variant.axis.y >= 0.0f) {
                EXPECT_NE(std::find(kept.begin(), kept.end(), p), kept.end()) << "variant " << i;
            }
        }
    }
    // The whole far face goes first: it leaves out more.
    EXPECT_LT(variants[0].mesh->vertices().size(), variants[1].mesh->vertices().size());

    engine::Scene scene;
    engine::GameObject* coin = scene.CreateGameObject("Coin");
    engine::Transform* model = content::looks::DressCoin(coin, CoinLook::Gold);
    ASSERT_NE(model, nullptr);
    auto* renderer = model->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_FALSE(renderer->oneSidedMeshes.empty());
    // The ids must match the mesh this renderer really draws, at whatever size the undressed coin
    // was given.
    EXPECT_EQ(renderer->oneSidedMeshes[0].source_id, renderer->mesh->id());
}

TEST(CoinModelTest, ImpostorMapsTheTextureAsTheMeshDoesAndRidesOnDressedCoins) {
    auto mesh = CoinModel::Mesh(0.35f, 0.06f);
    auto disc = CoinModel::Impostor(0.35f, 0.06f);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(CoinModel::Impostor(0.35f, 0.06f), disc);
    EXPECT_EQ(disc->source_id, mesh->id());
    // Half of the asked diameter, 0.35 / 2. The half thickness may not exceed 0.06 / 2, and the
    // edge band may not be taller than the disc it runs around.
    EXPECT_NEAR(disc->radius, 0.175f, 1e-4f);
    EXPECT_LE(disc->half_thickness, 0.03f);
    EXPECT_GE(disc->half_thickness, disc->edge_half_height);
    // Every vertex of the top face and of the edge gets the uv the disc's mapping gives its point.
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    int faces = 0, edges = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 uv = mesh->uv()[i];
        // Scaled by the radius, so the rim lies at distance 1 from the centre whatever the coin's
        // size.
        const float x = v[i].x / disc->radius, z = v[i].z / disc->radius;
        if (std::fabs(n[i].y) < 1e-4f) {
            // Runs from 0 at the bottom of the edge band to 1 at its top; a vertex at y 0 gives
            // 0.5 and expects the v halfway between edge_v_bottom and edge_v_top.
            const float across = (v[i].y + disc->edge_half_height) / (2.0f * disc->edge_half_height);
            EXPECT_NEAR(uv.y, disc->edge_v_bottom + (disc->edge_v_top - disc->edge_v_bottom) * across, 1e-4f);
            // atan2 over a full circle gives -0.5 to 0.5, and negative turns move up by 1 to fit 0
            // to 1. A point straight along -z gives -0.25, which becomes 0.75.
            float turn = std::atan2(z, x) / (2.0f * engine::Mathf::PI);
            turn = turn < 0.0f ? turn + 1.0f : turn;
            // The seam's repeated column maps to 1, the same place as 0.
            EXPECT_NEAR(std::fmod(uv.x, 1.0f), turn >= 1.0f - 1e-4f ? 0.0f : turn, 1e-4f);
            ++edges;
        } else if (v[i].y > 0.0f) {
            // face_uv holds a centre and a scale for each axis: x and y serve u, z and w serve v.
            // At the centre of the face u is face_uv.x, and at the rim along +x it is face_uv.x +
            // face_uv.y.
            EXPECT_NEAR(uv.x, disc->face_uv.x + x * disc->face_uv.y, 1e-4f);
            EXPECT_NEAR(uv.y, disc->face_uv.z + z * disc->face_uv.w, 1e-4f);
            ++faces;
        }
    }
    // Without these counts the loop would also pass if no vertex matched either branch. Vertices
    // of the bottom face are counted in neither.
    EXPECT_GT(faces, 24);
    EXPECT_GT(edges, 24);

    engine::Scene scene;
    engine::GameObject* coin = scene.CreateGameObject("Coin");
    engine::Transform* model = content::looks::DressCoin(coin, CoinLook::Gold);
    ASSERT_NE(model, nullptr);
    auto* renderer = model->gameObject()->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->discImpostor, nullptr);
    EXPECT_EQ(renderer->discImpostor->source_id, renderer->mesh->id());
}

TEST(CoinLookTest, ItemRowsMapToTheirLooks) {
    struct Case {
        const char* id;
        CoinLook look;
    } cases[] = {{"1005", CoinLook::Gold},       {"1010", CoinLook::Silver},     {"1001", CoinLook::Giant},
                 {"1013", CoinLook::Red},        {"1015", CoinLook::XP},         {"1016", CoinLook::Gift},
                 {"1003", CoinLook::Wall},       {"1014", CoinLook::GiantSkill}, {"1009", CoinLook::Shower},
                 {"1026", CoinLook::BonusTime},  {"1027", CoinLook::MoreKeys},   {"1028", CoinLook::RareKey},
                 {"1029", CoinLook::ShakeBoost}, {"9999", CoinLook::Special},    {"", CoinLook::Special}};
    for (const Case& c : cases)
        EXPECT_EQ(content::looks::CoinLookForItem(c.id), c.look) << c.id;
}

class DressingTest : public ::testing::Test {
protected:
    // Must stay declared before `scene`, which is bound to the engine's scene during construction,
    // in the order of declaration.
    engine::Engine engine;
    engine::Scene& scene = engine.scene();
};

TEST_F(DressingTest, DressedCoinDrawsTheModelAtTheColliderSizeAndGlides) {
    engine::GameObject* coin = scene.CreateGameObject("Coin");
    // Has to be set before dressing, which takes the diameter and thickness from the collider: 0.5
    // and 0.08, the size the mesh is compared with below.
    coin->AddComponent<engine::BoxCollider>()->set_size({0.5f, 0.08f, 0.5f});
    auto* stand_in = coin->AddComponent<engine::MeshRenderer>(
        engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cylinder));
    engine::Transform* model = content::looks::DressCoin(coin, CoinLook::Red);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), coin->transform());
    // The primitive is switched off, not removed; left on, it would be drawn together with the
    // model.
    EXPECT_FALSE(stand_in->enabled());
    auto* renderer = model->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, CoinModel::Mesh(0.5f, 0.08f));
    EXPECT_NE(renderer->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_NE(renderer->sharedMaterial()->bumpMap(), nullptr);
    EXPECT_NE(coin->GetComponent<engine::InterpolatedPose>(), nullptr);
    // Dressing again replaces the model instead of adding a second one.
    content::looks::DressCoin(coin, CoinLook::Gold);
    // No frame runs between the second dressing and this count, so the old model must already be
    // gone from the children when DressCoin returns.
    int models = 0;
    for (int i = 0; i < coin->transform()->childCount(); ++i)
        models += coin->transform()->GetChild(i)->gameObject()->name() == "Model" ? 1 : 0;
    EXPECT_EQ(models, 1);
    EXPECT_EQ(coin->GetComponents<engine::InterpolatedPose>().size(), 1u);
    EXPECT_EQ(content::looks::DressCoin(nullptr, CoinLook::Gold), nullptr);
}

// With no BoxCollider to measure, the size comes from the look, here the giant coin's constants.
TEST_F(DressingTest, CoinWithoutColliderTakesTheMachineCoinSize) {
    engine::GameObject* giant = scene.CreateGameObject("Giant");
    engine::Transform* model = content::looks::DressCoin(giant, CoinLook::Giant);
    EXPECT_EQ(model->GetComponent<engine::MeshRenderer>()->mesh,
              CoinModel::Mesh(g::kGiantCoinDiameter, g::kGiantCoinThickness));
}

TEST_F(DressingTest, CabinetGivesThreeSegmentedLightsAndDressesThePlow) {
    engine::GameObject* machine = scene.CreateGameObject("Tolvane");
    machine->SetActive(false);  // a template, as the machine manager keeps it
    engine::GameObject* plow = machine->CreateChild("Plow");
    plow->AddComponent<Plow>();
    // Plain stand-ins of the physics content go dark; a dressed coin template keeps its model.
    engine::GameObject* board = machine->CreateChild("Board");
    auto* stand_in = board->CreateChild("Visual")->AddComponent<engine::MeshRenderer>(
        engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube));
    engine::GameObject* coin = machine->CreateChild("CoinTemplates")->CreateChild("Coin_Gold");
    // Dressed before the cabinet on purpose: DressCabinet then meets both a plain renderer and a
    // finished model, and must switch off only the first.
    auto* coin_model = content::looks::DressCoin(coin, CoinLook::Gold)->GetComponent<engine::MeshRenderer>();
    content::looks::CabinetLook look = content::looks::DressCabinet(machine);
    EXPECT_FALSE(stand_in->enabled());
    EXPECT_TRUE(coin_model->enabled());
    ASSERT_NE(look.root, nullptr);
    for (const content::looks::IndicatorLook* light : {&look.premium, &look.special, &look.mysteryBox}) {
        ASSERT_EQ(light->segments.size(), static_cast<size_t>(g::kIndicatorSegments));
        ASSERT_EQ(light->decorations.size(), light->segments.size());
        ASSERT_TRUE(light->active && light->inactive);
        EXPECT_NE(light->active, light->inactive);
        for (size_t i = 0; i < light->segments.size(); ++i) {
            // Lights start unlit: every segment shares the inactive material and its decoration is
            // hidden. Lighting one means swapping in `active` and showing the decoration of the
            // same index, hence the equal sizes asserted above.
            EXPECT_EQ(light->segments[i]->sharedMaterial(), light->inactive);
            EXPECT_FALSE(light->decorations[i]->activeSelf());
        }
    }
    EXPECT_NE(look.premium.active->color(), look.special.active->color());
    EXPECT_NE(look.dropStrip, nullptr);
    EXPECT_NE(plow->transform()->Find("Model"), nullptr);
    EXPECT_NE(plow->GetComponent<engine::InterpolatedPose>(), nullptr);
    // Dressing again replaces the cabinet.
    content::looks::DressCabinet(machine);
    int cabinets = 0;
    for (int i = 0; i < machine->transform()->childCount(); ++i)
        cabinets += machine->transform()->GetChild(i)->gameObject()->name() == "Cabinet" ? 1 : 0;
    EXPECT_EQ(cabinets, 1);
    // A null machine is accepted and yields a look whose root is null, so callers can test the
    // root.
    EXPECT_EQ(content::looks::DressCabinet(nullptr).root, nullptr);
}

}  // namespace

// Round coins on the disc collider: their size, the points they rest on, stacks, rolling and the plow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PusherField.h"

using namespace engine;
using physics_test::CallbackLog;
using physics_test::MakeStaticBox;
using pusher_field::CoinShape;
using pusher_field::kCoinDiameter;
using pusher_field::kCoinThickness;

namespace {

constexpr float kRadius = kCoinDiameter * 0.5f;
constexpr float kHalf = kCoinThickness * 0.5f;

class DiscTest : public ::testing::Test {
protected:
    void SetUp() override { physics = engine.AddSystem<PhysicsSystem>(); }
    void Steps(int n) { engine.RunFrames(n, Time::fixedDeltaTime()); }
    void Seconds(float s) { Steps(static_cast<int>(std::lround(s / Time::fixedDeltaTime()))); }

    Rigidbody* Coin(const Vector3& position, const Quaternion& rotation = Quaternion::identity(),
                    CoinShape shape = CoinShape::Disc, const std::string& name = "Coin") {
        GameObject* coin = engine.scene().CreateGameObject(name);
        coin->transform()->SetPositionAndRotation(position, rotation);
        pusher_field::AddCoinCollider(coin, shape);
        auto* body = coin->AddComponent<Rigidbody>();
        body->set_mass(0.01f);
        return body;
    }
    BoxCollider* Floor() { return MakeStaticBox(engine.scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    /// A 4 x 4 m floor of two triangles, top at y = 0.
    MeshCollider* MeshFloor() {
        GameObject* go = engine.scene().CreateGameObject("Floor");
        auto* mesh = go->AddComponent<MeshCollider>();
        mesh->SetMesh({{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2});
        return mesh;
    }

    Engine engine;
    PhysicsSystem* physics = nullptr;
};

TEST_F(DiscTest, DiscKeepsItsTrueSizeForRays) {
    GameObject* go = engine.scene().CreateGameObject("Coin");
    go->AddComponent<MeshCollider>()->SetDisc(kRadius, kCoinThickness);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.05f, 1, 0}, {0, -1, 0}, hit));
    // Bullet's convex ray cast is good to a couple of millimetres; a disc shrunk by its margin
    // would be 4 mm short.
    EXPECT_NEAR(hit.point.y, kHalf, 2.5e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({1, 0, 0.02f}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.point.x, std::sqrt(kRadius * kRadius - 0.02f * 0.02f), 2.5e-3f);
    // Round: a ray past the corner of the bounding square misses.
    EXPECT_FALSE(Physics::Raycast({kRadius * 0.8f, 1, kRadius * 0.8f}, {0, -1, 0}, hit));
}

TEST_F(DiscTest, FitDiscToMeshBoundsTheMeshAboutItsAxis) {
    GameObject* go = engine.scene().CreateGameObject("Coin");
    auto* mesh = go->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->FitDiscToMesh());
    EXPECT_FALSE(mesh->isDisc());
    std::vector<Vector3> points = pusher_field::CoinHullPoints(24);
    for (Vector3& p : points)
        p += Vector3{0.5f, 0.2f, 0};
    mesh->SetMesh(points);
    ASSERT_TRUE(mesh->FitDiscToMesh());
    EXPECT_TRUE(mesh->isDisc());
    EXPECT_NEAR(mesh->discRadius(), kRadius, 1e-4f);
    EXPECT_NEAR(mesh->discThickness(), kCoinThickness, 1e-4f);
    EXPECT_NEAR((mesh->discCenter() - Vector3{0.5f, 0.2f, 0}).magnitude(), 0.0f, 1e-4f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 1, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.2f + kHalf, 2.5e-3f);
    mesh->ClearDisc();
    EXPECT_FALSE(mesh->isDisc());
}

/// How a coin meets what lies under it, and how many points the contact has on the first step.
struct RestCase {
    const char* name;
    bool mesh_floor;
    bool on_coin;  // on a flat coin lying on the floor instead of on the floor itself
    float tilt;    // degrees about x
    float height;  // of the centre above the support's top
    int min_points;
    int max_points;
};

class DiscRestTest : public DiscTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(DiscRestTest, ContactHasThePointsOfItsFeature) {
    const RestCase& c = GetParam();
    float top = 0.0f;
    if (c.mesh_floor)
        MeshFloor();
    else
        Floor();
    Collider* support = nullptr;
    if (c.on_coin) {
        Rigidbody* below = Coin({0, kHalf, 0}, Quaternion::identity(), CoinShape::Disc, "Below");
        support = below->GetComponent<Collider>();
        top = kCoinThickness;
    }
    // Half a millimetre above the support, within touching distance.
    Rigidbody* coin = Coin({0.01f, top + c.height + 0.0005f, 0.02f}, Quaternion::Euler(c.tilt, 0, 0));
    auto* log = coin->gameObject()->AddComponent<CallbackLog>();
    const std::string support_name = support ? "Below" : "Floor";
    int points = -1;
    // The points of the first touch (a mesh finds its triangles only once the coin reaches them).
    for (int step = 0; step < 5 && points < 0; ++step) {
        Steps(1);
        for (const Collision& hit : log->collisions)
            if (hit.collider->object_name() == support_name)
                points = static_cast<int>(hit.contacts.size());
    }
    EXPECT_GE(points, c.min_points);
    EXPECT_LE(points, c.max_points);
}

const float kRimHeight = kRadius;
/// Centre height of a coin tilted 60 degrees that touches with its lowest rim point.
const float kTiltedHeight =
    kHalf * std::cos(60.0f * Mathf::Deg2Rad) + kRadius * std::sin(60.0f * Mathf::Deg2Rad);

INSTANTIATE_TEST_SUITE_P(Features, DiscRestTest,
                         ::testing::Values(RestCase{"FlatOnBox", false, false, 0, kHalf, 4, 4},
                                           RestCase{"FlatOnMesh", true, false, 0, kHalf, 3, 4},
                                           RestCase{"FlatOnCoin", false, true, 0, kHalf, 4, 4},
                                           RestCase{"RimOnBox", false, false, 90, kRimHeight, 2, 2},
                                           RestCase{"RimOnMesh", true, false, 90, kRimHeight, 2, 3},
                                           RestCase{"RimOnCoin", false, true, 90, kRimHeight, 2, 2},
                                           RestCase{"TiltedOnBox", false, false, 60, kTiltedHeight, 1, 1},
                                           RestCase{"TiltedOnCoin", false, true, 60, kTiltedHeight, 1, 1}),
                         [](const ::testing::TestParamInfo<RestCase>& info) {
                             return std::string(info.param.name);
                         });

/// A flat coin over the front edge of a ledge (the edge at z = 0, the ledge towards -z).
struct EdgeCase {
    const char* name;
    float center_z;  // of the coin
    bool falls;
};

class DiscEdgeTest : public DiscTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DiscEdgeTest, CoinOverTheEdgeFallsOnlyOnceItsCentrePassesIt) {
    MakeStaticBox(engine.scene(), "Ledge", {0, -0.5f, -2.0f}, {4, 1, 4});
    Rigidbody* coin = Coin({0, kHalf + 0.0005f, GetParam().center_z});
    Seconds(2.0f);
    const Vector3 p = coin->transform()->position();
    if (GetParam().falls) {
        EXPECT_LT(p.y, -0.1f);
    } else {
        EXPECT_TRUE(coin->IsSleeping());
        EXPECT_NEAR(p.y, kHalf, 0.004f);
        EXPECT_LT(Vector3::Angle(coin->transform()->up(), Vector3::up()), 2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Overhangs, DiscEdgeTest,
                         ::testing::Values(EdgeCase{"CentreJustInside", -0.015f, false},
                                           EdgeCase{"CentreJustPast", 0.015f, true}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DiscTest, CoinDroppedOnATriangleMeshRestsFlatAndSleeps) {
    MeshFloor();
    Rigidbody* coin = Coin({0.3f, 0.6f, -0.2f}, Quaternion::Euler(20, 30, 10));
    Seconds(4.0f);
    EXPECT_TRUE(coin->IsSleeping());
    EXPECT_NEAR(coin->transform()->position().y, kHalf, 0.004f);
    EXPECT_LT(Vector3::Angle(coin->transform()->up(), Vector3::up()), 3.0f);
}

TEST_F(DiscTest, ColumnOfTenCoinsStandsAndTopplesWhenPushed) {
    Floor();
    // Stacked coin by coin, each laid on the one below a little off centre (alternating 3 mm), the way
    // coins land on each other. (Ten coins placed at once are beyond six solver iterations, for boxes
    // as for discs: the solver cannot carry the whole column in its first steps.)
    std::vector<Rigidbody*> column;
    for (int i = 0; i < 10; ++i) {
        const float off = (i % 2 == 0 ? 1.0f : -1.0f) * 0.003f;
        const float top = column.empty() ? 0.0f : column.back()->transform()->position().y + kHalf;
        column.push_back(Coin({off, top + kHalf + 0.0005f, -off}));
        Seconds(0.2f);
    }
    Seconds(3.0f);
    for (int i = 0; i < 10; ++i) {
        const Vector3 p = column[static_cast<size_t>(i)]->transform()->position();
        EXPECT_NEAR(p.y, kHalf + static_cast<float>(i) * kCoinThickness, 0.005f) << i;
        EXPECT_LT(std::hypot(p.x, p.z), 0.01f) << i;
        EXPECT_LT(Vector3::Angle(column[static_cast<size_t>(i)]->transform()->up(), Vector3::up()), 2.0f)
            << i;
        EXPECT_TRUE(column[static_cast<size_t>(i)]->IsSleeping()) << i;
    }
    // A kinematic bar sweeps through the upper half of the column.
    Rigidbody* bar = physics_test::MakeBoxBody(engine.scene(), "Bar", {0, 0.45f, 0.6f}, {1.0f, 0.1f, 0.1f});
    bar->set_isKinematic(true);
    Vector3 p = bar->transform()->position();
    for (int i = 0; i < 60; ++i) {
        p.z -= 1.0f * Time::fixedDeltaTime();
        bar->MovePosition(p);
        Steps(1);
    }
    Seconds(3.0f);
    float highest = 0.0f;
    for (Rigidbody* coin : column)
        highest = std::max(highest, coin->transform()->position().y);
    EXPECT_LT(highest, 0.3f);  // the column stood 0.6 m tall
    for (Rigidbody* coin : column)
        EXPECT_GT(coin->transform()->position().y, kHalf - 0.006f);
}

TEST_F(DiscTest, CoinOnItsRimRollsThenFallsFlat) {
    Floor();
    // Axis along x, leaning 15 degrees (past the 10 degrees at which its flat rim would hold it up),
    // rolling along -z at 0.8 m/s without slipping.
    const float lean = 75.0f;
    const float radians = lean * Mathf::Deg2Rad;
    Rigidbody* coin = Coin({0, kHalf * std::cos(radians) + kRadius * std::sin(radians) + 0.001f, 0},
                           Quaternion::Euler(0, 0, lean));
    const float speed = 0.8f;
    coin->set_velocity({0, 0, -speed});
    coin->set_angularVelocity({-speed / kRadius, 0, 0});
    Seconds(0.5f);
    // Still up on its rim and on its way: a flat coin thrown at that speed slides about 5 cm.
    const Vector3 rolled = coin->transform()->position();
    EXPECT_GT(Vector3::Angle(coin->transform()->up(), Vector3::up()), 45.0f);
    EXPECT_GT(std::hypot(rolled.x, rolled.z), 0.3f);
    Seconds(4.0f);
    EXPECT_TRUE(coin->IsSleeping());
    EXPECT_NEAR(coin->transform()->position().y, kHalf, 0.004f);
    EXPECT_GT(std::fabs(Vector3::Dot(coin->transform()->up(), Vector3::up())), 0.995f);
}

class PlowPushTest : public DiscTest, public ::testing::WithParamInterface<CoinShape> {};

TEST_P(PlowPushTest, PlowPushesARestingCoinAlongTheFloor) {
    Floor();
    Rigidbody* coin = Coin({0, kHalf + 0.001f, 0}, Quaternion::identity(), GetParam());
    Rigidbody* plow =
        physics_test::MakeBoxBody(engine.scene(), "Plow", {0, 0.13f, 1.0f}, {1.0f, 0.25f, 0.4f});
    plow->set_isKinematic(true);
    Seconds(1.6f);
    ASSERT_TRUE(coin->IsSleeping());
    Vector3 p = plow->transform()->position();
    for (int i = 0; i < 60; ++i) {
        p.z -= 0.55f * Time::fixedDeltaTime();
        plow->MovePosition(p);
        Steps(1);
    }
    const float face = plow->transform()->position().z - 0.2f;
    const Vector3 c = coin->transform()->position();
    EXPECT_LT(c.z, face - kRadius + 0.01f);  // in front of the plow, not inside it
    EXPECT_LT(c.z, 0.0f);                    // and moved by it
    EXPECT_NEAR(c.y, kHalf, 0.01f);          // still on the floor
}

INSTANTIATE_TEST_SUITE_P(Colliders, PlowPushTest,
                         ::testing::Values(CoinShape::Box, CoinShape::Convex, CoinShape::Disc),
                         [](const ::testing::TestParamInfo<CoinShape>& info) {
                             return std::string(pusher_field::CoinShapeName(info.param));
                         });

}  // namespace

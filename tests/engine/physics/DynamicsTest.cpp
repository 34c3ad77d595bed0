// Bodies on Bullet with the original engine's meanings: drag, friction combining, kinematic pushes,
// collision matrix, sleeping and waking, pooling, queries and collision callbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PusherField.h"

using namespace engine;
using physics_test::MakeBoxBody;
using physics_test::MakeStaticBox;

namespace {

// Runs small scenes for a fixed number of physics steps and then checks position, velocity, sleep
// state, callbacks or query results. The fixture adds the physics system before a test builds its
// scene, and one frame of fixedDeltaTime is taken as one step of 0.02 s, so 50 steps are a
// simulated second. Tests about waking first assert that the body is asleep, because a body still
// awake would react anyway and prove nothing. Parameterised suites derive from the fixture to run
// one scenario over several causes or collider shapes, while the friction and field tests build
// engines of their own.
class DynamicsTest : public ::testing::Test {
protected:
    void SetUp() override { physics = engine.AddSystem<PhysicsSystem>(); }
    void Steps(int n) { engine.RunFrames(n, Time::fixedDeltaTime()); }
    BoxCollider* Floor() { return MakeStaticBox(engine.scene(), "Floor", {0, -0.5f, 0}, {20, 1, 20}); }

    Engine engine;
    PhysicsSystem* physics = nullptr;
};

// With a step of 0.02 s, drag 2 divides the velocity by 1.04 each step, so 4 m/s becomes about
// 0.563 after 50 steps. Continuous decay, 4 * e^-2, would give 0.541, well outside the tolerance
// of 0.001, so the per-step form itself is being checked. Angular drag 0.5 divides by 1.01 and
// leaves about 1.824 of 3.
TEST_F(DynamicsTest, DragScalesVelocityByTheOriginalFormulaEachStep) {
    Rigidbody* body = MakeBoxBody(engine.scene(), "Body", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    body->set_useGravity(false);
    body->set_drag(2.0f);
    body->set_angularDrag(0.5f);
    body->set_velocity({4, 0, 0});
    body->set_angularVelocity({0, 3, 0});
    Steps(50);
    const float dt = Time::fixedDeltaTime();
    EXPECT_NEAR(body->velocity().x, 4.0f * std::pow(1.0f / (1.0f + 2.0f * dt), 50.0f), 1e-3f);
    EXPECT_NEAR(body->angularVelocity().y, 3.0f * std::pow(1.0f / (1.0f + 0.5f * dt), 50.0f), 1e-3f);
}

// The settled speed tells whether gravity is added before the drag division. In that order it is
// 9.81 / 15 = 0.654 m/s; dividing first and adding gravity afterwards would settle at about 0.85.
// Each step shrinks the remaining difference by 1.3, so 100 steps are far more than enough.
TEST_F(DynamicsTest, DragUnderGravityReachesTheOriginalTerminalSpeed) {
    Rigidbody* body = MakeBoxBody(engine.scene(), "Body", {0, 500, 0}, {0.2f, 0.2f, 0.2f});
    body->set_drag(15.0f);
    Steps(100);
    // v = (v + g dt) / (1 + drag dt) settles at g / drag.
    EXPECT_NEAR(body->velocity().y, -9.81f / 15.0f, 0.01f);
}

// Returns how far a box launched at 3 m/s slides before friction stops it. It starts at x = 0, so
// its final x is the distance. Each call has its own engine, so the two runs compared by the
// caller share no bodies. The combine mode is set on the floor material alone, and it decides the
// pair because the box keeps the default mode.
float SlideDistance(PhysicMaterialCombine combine) {
    Engine engine;
    engine.AddSystem<PhysicsSystem>();
    auto floor_material = std::make_shared<PhysicMaterial>();
    floor_material->dynamicFriction = 0.2f;
    floor_material->frictionCombine = combine;
    auto box_material = std::make_shared<PhysicMaterial>();
    box_material->dynamicFriction = 0.8f;
    MakeStaticBox(engine.scene(), "Floor", {0, -0.5f, 0}, {40, 1, 40})->set_sharedMaterial(floor_material);
    Rigidbody* box = MakeBoxBody(engine.scene(), "Box", {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f});
    box->GetComponent<BoxCollider>()->set_sharedMaterial(box_material);
    // Lets the box settle into contact first, so friction acts from the start of the slide.
    engine.RunFrames(10, Time::fixedDeltaTime());
    box->set_velocity({3, 0, 0});
    // Six seconds outlast the longer slide: with a coefficient of 0.16 the box stops after 3 /
    // (0.16 * 9.81), about 1.9 s, and is then still far from the floor's edge 20 m away.
    engine.RunFrames(300, Time::fixedDeltaTime());
    return box->transform()->position().x;
}

// Sliding friction stops a body after v^2 / (2 mu g): about 0.92 m for mu 0.5 and 2.87 m for mu
// 0.16. The last check compares the two runs directly, so it holds independently of the tolerances
// above it.
TEST(FrictionTest, MaterialsAverageByDefaultNotMultiply) {
    const float v = 3.0f, g = 9.81f;
    const float averaged = SlideDistance(PhysicMaterialCombine::Average);
    const float multiplied = SlideDistance(PhysicMaterialCombine::Multiply);
    EXPECT_NEAR(averaged, v * v / (2.0f * 0.5f * g), 0.15f);    // mu = (0.2 + 0.8) / 2
    EXPECT_NEAR(multiplied, v * v / (2.0f * 0.16f * g), 0.4f);  // mu = 0.2 * 0.8
    EXPECT_LT(averaged * 2.0f, multiplied);
}

// When two materials disagree, the higher mode wins, in the order Average, Minimum, Multiply,
// Maximum. Each mixed pair is chosen so that the losing mode would give another number: 0.5 for
// Average in the second check, 0.2 for Minimum in the third, 0.16 for Multiply in the last.
TEST(PhysicMaterialTest, CombineModePriority) {
    using C = PhysicMaterialCombine;
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Average, 0.8f, C::Average), 0.5f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Average, 0.8f, C::Minimum), 0.2f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Multiply, 0.8f, C::Minimum), 0.16f);
    EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, C::Multiply, 0.8f, C::Maximum), 0.8f);
}

TEST_F(DynamicsTest, KinematicPlowMovedByMovePositionPushesARestingBox) {
    Floor();
    Rigidbody* box = MakeBoxBody(engine.scene(), "Box", {0, 0.1f, 0}, {0.2f, 0.2f, 0.2f});
    Rigidbody* plow = MakeBoxBody(engine.scene(), "Plow", {0, 0.15f, 1.0f}, {1.0f, 0.3f, 0.4f});
    plow->set_isKinematic(true);
    // Long enough for the box to fall asleep, so the plow has to wake it as well as push it.
    Steps(80);
    ASSERT_TRUE(box->IsSleeping());
    Vector3 p = plow->transform()->position();
    for (int i = 0; i < 60; ++i) {
        // The target is accumulated here and not read back from the plow. 60 steps of 0.01 m make
        // 0.6 m, which takes the centre from 1.0 to 0.4 and the front face, 0.2 ahead of it, from
        // 0.8 to 0.2.
        p.z -= 0.5f * Time::fixedDeltaTime();
        plow->MovePosition(p);
        Steps(1);
    }
    EXPECT_NEAR(plow->transform()->position().z, 1.0f - 0.6f, 1e-4f);
    // The plow's front face reached z 0.2; the box sits in front of it.
    EXPECT_LT(box->transform()->position().z, 0.2f - 0.09f);
    // The box's centre rests at 0.1; a lower value would mean the plow had pressed it into the
    // floor instead of along it.
    EXPECT_GT(box->transform()->position().y, 0.05f);
}

// The rule is set as (0, 8) and read back as (8, 0), so the matrix must be symmetric, and the
// static Physics query must see what was set on the system. The solid box on layer 0 is the
// control: it shows that the floor still holds bodies outside the ignored pair.
TEST_F(DynamicsTest, CollisionMatrixLetsIgnoredLayersPassThrough) {
    Floor();
    physics->IgnoreLayerCollision(0, 8, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 0));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 0));
    Rigidbody* ghost = MakeBoxBody(engine.scene(), "Ghost", {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, 1.0f, 8);
    Rigidbody* solid = MakeBoxBody(engine.scene(), "Solid", {2, 0.5f, 0}, {0.2f, 0.2f, 0.2f}, 1.0f, 0);
    // In 1.2 s a free fall covers about 7 m, so the ghost ends far below the floor while the solid
    // box has landed.
    Steps(60);
    EXPECT_LT(ghost->transform()->position().y, -1.0f);
    EXPECT_NEAR(solid->transform()->position().y, 0.1f, 0.01f);
    physics->IgnoreLayerCollision(0, 8, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 8));
}

struct SupportRemoval {
    const char* name;
    // A plain function pointer, so the cases below must be lambdas without captures.
    void (*remove)(BoxCollider* wall);
};

class WallRemovalTest : public DynamicsTest, public ::testing::WithParamInterface<SupportRemoval> {};

// The ledge's top is at 1.1, so the box rests with its centre at 1.2. Once the support goes, 20
// steps of free fall cover nearly 0.8 m, which leaves ample room below the 0.9 limit even if the
// removal takes effect a frame late. With nothing underneath, the box must still be awake at the
// end.
TEST_P(WallRemovalTest, BodyRestingOnAColliderWakesAndFallsWhenItGoes) {
    BoxCollider* ledge = MakeStaticBox(engine.scene(), "Ledge", {0, 1.0f, 0}, {1, 0.2f, 1});
    Rigidbody* box = MakeBoxBody(engine.scene(), "Box", {0, 1.2f, 0}, {0.2f, 0.2f, 0.2f});
    Steps(100);
    ASSERT_TRUE(box->IsSleeping());
    GetParam().remove(ledge);
    Steps(20);
    EXPECT_FALSE(box->IsSleeping());
    EXPECT_LT(box->transform()->position().y, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(
    Removals, WallRemovalTest,
    ::testing::Values(SupportRemoval{"Disable", [](BoxCollider* c) { c->set_enabled(false); }},
                      SupportRemoval{"Deactivate", [](BoxCollider* c) { c->gameObject()->SetActive(false); }},
                      SupportRemoval{"Destroy", [](BoxCollider* c) { Object::Destroy(c->gameObject()); }},
                      SupportRemoval{"MoveAway",
                                     [](BoxCollider* c) {
                                         // Here the ledge stays enabled and in the world, so the
                                         // wake must come from its change of position and not from
                                         // its removal.
                                         c->transform()->set_position({5, 1.0f, 0});
                                     }}),
    [](const ::testing::TestParamInfo<SupportRemoval>& info) { return std::string(info.param.name); });

// A body resting on one that rests on the removed collider: the lower one wakes by its contact with
// the collider, the upper one only by the lower one moving away under it, before their contact breaks.
TEST_P(WallRemovalTest, StackOnAColliderFallsWhenItGoes) {
    BoxCollider* ledge = MakeStaticBox(engine.scene(), "Ledge", {0, 1.0f, 0}, {1, 0.2f, 1});
    Rigidbody* lower = MakeBoxBody(engine.scene(), "Lower", {0, 1.2f, 0}, {0.2f, 0.2f, 0.2f});
    Rigidbody* upper = MakeBoxBody(engine.scene(), "Upper", {0, 1.4f, 0}, {0.2f, 0.2f, 0.2f});
    Steps(100);
    ASSERT_TRUE(lower->IsSleeping());
    ASSERT_TRUE(upper->IsSleeping());
    GetParam().remove(ledge);
    Steps(20);
    EXPECT_LT(lower->transform()->position().y, 0.9f);
    // Both limits lie 0.3 m under the resting heights of 1.2 and 1.4. An upper box left asleep
    // would hang at 1.4 and fail here, even though the lower one had fallen.
    EXPECT_LT(upper->transform()->position().y, 1.1f);
}

/// How a wall beside a resting, frozen coin comes to overlap it by a few centimetres.
struct WallIntoCoin {
    const char* name;
    bool kinematic;
    // Shifts the wall towards -x by the distance. The engine is passed in because a gradual move
    // has to run frames of its own.
    void (*move)(Engine& engine, GameObject* wall, float distance);
};

class WallIntoCoinTest : public DynamicsTest, public ::testing::WithParamInterface<WallIntoCoin> {};

// A frozen coin takes no impulse and holds no contact with a wall that was not touching it: the wall
// that moves into it must wake it, whatever moved it.
TEST_P(WallIntoCoinTest, FrozenCoinWakesAndLeavesTheWall) {
    Floor();
    GameObject* coin = engine.scene().CreateGameObject("Coin");
    coin->transform()->set_position({0, pusher_field::kCoinThickness * 0.5f, 0});
    pusher_field::AddCoinCollider(coin, pusher_field::CoinShape::Box);
    auto* body = coin->AddComponent<Rigidbody>();
    // The wall starts 5 mm clear of the coin's rim, so the two do not touch while the coin falls
    // asleep. Each move covers gap + 0.025 = 0.03 m, which leaves the face 25 mm inside the coin
    // if the coin does not give way.
    const float half_coin = pusher_field::kCoinDiameter * 0.5f, half_wall = 0.05f, gap = 0.005f;
    BoxCollider* wall = MakeStaticBox(engine.scene(), "Wall", {half_coin + gap + half_wall, 0.2f, 0},
                                      {2 * half_wall, 0.4f, 1.0f});
    if (GetParam().kinematic)
        wall->gameObject()->AddComponent<Rigidbody>()->set_isKinematic(true);
    Steps(100);
    ASSERT_TRUE(body->IsSleeping());
    GetParam().move(engine, wall->gameObject(), gap + 0.025f);
    Steps(50);
    // The face is read after the move. At most 5 mm of the 25 mm overlap may remain, so the coin
    // must really have been pushed out and not merely woken.
    const float wall_face = wall->transform()->position().x - half_wall;
    EXPECT_LT(coin->transform()->position().x + half_coin, wall_face + 0.005f);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, WallIntoCoinTest,
    ::testing::Values(
        WallIntoCoin{"StaticPlaced", false,
                     [](Engine&, GameObject* wall, float d) {
                         wall->transform()->set_position(wall->transform()->position() - Vector3{d, 0, 0});
                     }},
        WallIntoCoin{"KinematicPlaced", true,
                     [](Engine&, GameObject* wall, float d) {
                         wall->transform()->set_position(wall->transform()->position() - Vector3{d, 0, 0});
                     }},
        WallIntoCoin{"KinematicMovedSlowly", true,
                     [](Engine& engine, GameObject* wall, float d) {
                         // 0.1 m/s, a third of the wake speed
                         auto* rb = wall->GetComponent<Rigidbody>();
                         Vector3 p = wall->transform()->position();
                         // 2 mm a step, so the 0.03 m take about 15 steps and the wall creeps
                         // across the gap before it reaches the coin.
                         const float step = 0.1f * Time::fixedDeltaTime();
                         for (float moved = 0; moved < d; moved += step) {
                             p.x -= step;
                             rb->MovePosition(p);
                             engine.RunFrames(1, Time::fixedDeltaTime());
                         }
                     }}),
    [](const ::testing::TestParamInfo<WallIntoCoin>& info) { return std::string(info.param.name); });

// Placing a kinematic body wakes around it at the end of the sync; a collider moved within it in the
// same frame rebuilds the body in that sync, so what was noted must not be the body's old object.
TEST_F(DynamicsTest, KinematicBodyPlacedWhileItsColliderMovesWithinIt) {
    Floor();
    GameObject* door = engine.scene().CreateGameObject("Door");
    door->transform()->set_position({0, 0.5f, 0});
    door->AddComponent<Rigidbody>()->set_isKinematic(true);
    GameObject* panel = door->CreateChild("Panel");
    panel->AddComponent<BoxCollider>()->set_size({1.0f, 0.4f, 0.1f});
    Steps(5);
    // Both moves are made with no frame between them, so the same sync has to handle the placed
    // body and its shifted collider.
    door->transform()->set_position({0, 0.5f, 1.0f});
    panel->transform()->set_localPosition({0, 0.1f, 0});
    Steps(2);
    RaycastHit hit;
    // The panel is 0.1 deep and centred at z = 1 after the move, so a ray coming from +z meets its
    // face at 1.05. A body left at its old place would answer with 0.05.
    ASSERT_TRUE(Physics::Raycast({0, 0.6f, 3.0f}, {0, 0, -1}, hit, 5.0f));
    EXPECT_EQ(hit.collider->gameObject(), panel);
    EXPECT_NEAR(hit.point.z, 1.05f, 0.01f);
}

TEST_F(DynamicsTest, BodyLeaningOnAWallFallsWhenTheWallIsDisabled) {
    Floor();
    BoxCollider* wall = MakeStaticBox(engine.scene(), "Wall", {0.35f, 0.5f, 0}, {0.1f, 1.0f, 1.0f});
    Rigidbody* plank = MakeBoxBody(engine.scene(), "Plank", {0.2f, 0.3f, 0}, {0.05f, 0.6f, 0.3f});
    // Turning by -20 degrees about z tips the top towards +x, where the wall's near face stands at
    // x = 0.3.
    plank->transform()->set_rotation(Quaternion::Euler(0, 0, -20));
    Steps(150);
    ASSERT_TRUE(plank->IsSleeping());
    const float leaning = plank->transform()->eulerAngles().z;
    wall->set_enabled(false);
    Steps(100);
    // Euler angles can wrap, so -20 may read as 340; DeltaAngle compares them the short way round.
    // A plank fallen flat from that lean turns by about 70 degrees.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(leaning, plank->transform()->eulerAngles().z)), 30.0f);
}

using pusher_field::CoinShape;

// GoogleTest needs a distinct name for each parameter of a suite; both coin suites below share
// this function.
std::string CoinShapeParamName(const ::testing::TestParamInfo<CoinShape>& info) {
    return pusher_field::CoinShapeName(info.param);
}

class CoinRestTest : public DynamicsTest, public ::testing::WithParamInterface<CoinShape> {};

// The coin is dropped tilted from 0.75 m and given 4 s to settle. The angle is measured from world
// up, so a coin lying flat but flipped over would fail with 180 degrees.
TEST_P(CoinRestTest, DroppedCoinComesToRestFlatAndSleeps) {
    Floor();
    GameObject* coin = engine.scene().CreateGameObject("Coin");
    coin->transform()->SetPositionAndRotation({0, 0.75f, 0}, Quaternion::Euler(15, 40, 5));
    pusher_field::AddCoinCollider(coin, GetParam());
    auto* body = coin->AddComponent<Rigidbody>();
    Steps(200);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(coin->transform()->position().y, pusher_field::kCoinThickness * 0.5f, 0.006f);
    EXPECT_LT(Vector3::Angle(coin->transform()->up(), Vector3::up()), 3.0f);
    EXPECT_EQ(body->velocity(), Vector3::zero());
}

INSTANTIATE_TEST_SUITE_P(Colliders, CoinRestTest,
                         ::testing::Values(CoinShape::Box, CoinShape::Convex, CoinShape::Disc),
                         CoinShapeParamName);

TEST_F(DynamicsTest, PooledBodyReturnsFromRest) {
    Rigidbody* body = MakeBoxBody(engine.scene(), "Body", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    body->set_useGravity(false);
    body->set_velocity({2, 0, 0});
    Steps(5);
    body->gameObject()->SetActive(false);
    body->transform()->set_position({0, 5, 0});
    body->gameObject()->SetActive(true);
    // Checked before any step runs: switching the object off and on must itself clear the
    // velocity. The second check, after five steps, shows that no old motion comes back from the
    // simulation; at 2 m/s the body would have drifted to x = 0.2.
    EXPECT_EQ(body->velocity(), Vector3::zero());
    Steps(5);
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_FLOAT_EQ(body->transform()->position().x, 0.0f);
}

// Gravity stays on, so the frozen y axis has to hold against it as well. The free x axis shows
// that the body still moves: 1 m/s for 0.2 s gives 0.2 m. The torque asks for 5 rad/s about z and
// must leave the rotation untouched.
TEST_F(DynamicsTest, ConstraintsFreezeAxes) {
    Rigidbody* body = MakeBoxBody(engine.scene(), "Body", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    body->set_constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    body->AddTorque({0, 0, 5}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_FLOAT_EQ(body->transform()->position().y, 5.0f);
    EXPECT_NEAR(body->transform()->position().x, 0.2f, 0.01f);
    EXPECT_EQ(body->transform()->rotation(), Quaternion::identity());
}

TEST_F(DynamicsTest, ForceModesChangeVelocityAsTheOriginal) {
    struct Case {
        ForceMode mode;
        float expected_speed;  // after one step, mass 2, vector (4, 0, 0)
    };
    const float dt = Time::fixedDeltaTime();
    // Force is divided by mass and scaled by the step (0.04), Acceleration is scaled by the step
    // alone (0.08), Impulse is divided by mass alone (2), and VelocityChange is taken as it is
    // (4).
    for (const Case& c : {Case{ForceMode::Force, 4.0f / 2.0f * dt}, Case{ForceMode::Acceleration, 4.0f * dt},
                          Case{ForceMode::Impulse, 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
        Rigidbody* body = MakeBoxBody(engine.scene(), "Body", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, 2.0f);
        body->set_useGravity(false);
        Steps(1);
        body->AddForce({4, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(body->velocity().x, c.expected_speed, 1e-4f) << static_cast<int>(c.mode);
        // Removed at once, because the next case creates its body at the same spot and the two
        // would collide.
        Object::DestroyImmediate(body->gameObject());
    }
}

/// A force and a torque added after a change that rebuilds the body, before the next step, still act.
TEST_F(DynamicsTest, ForcesAddedBeforeABodyIsRebuiltStillAct) {
    const float dt = Time::fixedDeltaTime();
    const struct {
        const char* change;
        void (*apply)(Rigidbody*);
        // When false, the spin is checked for being positive but not compared with the unchanged
        // body's.
        bool same_inertia;  // as the unchanged body's, so it spins as fast
    } cases[] = {
        {"none", [](Rigidbody*) {}, true},
        {"centre of mass set where it is", [](Rigidbody* body) { body->set_centerOfMass(Vector3::zero()); },
         true},
        {"a second collider disabled",
         [](Rigidbody* body) {
             body->gameObject()->children().front()->GetComponent<BoxCollider>()->set_enabled(false);
         },
         false},
    };
    // Set by the first case, which changes nothing, so that case must stay at the head of the
    // table. Zero means not set yet.
    float unchanged_spin = 0.0f;
    for (const auto& c : cases) {
        Rigidbody* body = MakeBoxBody(engine.scene(), "Body", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, 2.0f);
        body->set_useGravity(false);
        // Given to the body in each case, so that the cases differ in nothing but the change
        // applied.
        body->gameObject()->CreateChild("Second")->AddComponent<BoxCollider>()->set_size({0.2f, 0.2f, 0.2f});
        Steps(1);
        // The order is the point of the test: the change comes first, then the force and torque,
        // and no step runs until both are waiting.
        c.apply(body);
        body->AddForce({4, 0, 0});
        body->AddTorque({0, 0, 1});
        Steps(1);
        EXPECT_NEAR(body->velocity().x, 4.0f / 2.0f * dt, 1e-4f) << c.change;
        const float spin = body->angularVelocity().z;
        EXPECT_GT(spin, 0.0f) << c.change;
        if (unchanged_spin == 0.0f)
            unchanged_spin = spin;
        if (c.same_inertia) {
            EXPECT_NEAR(spin, unchanged_spin, unchanged_spin * 1e-3f) << c.change;
        }
        Object::DestroyImmediate(body->gameObject());
    }
}

// The box stays on the floor for many steps, yet one "hit" is expected on each side: a lasting
// contact must not report again. Its underside falls 0.4 m, so it lands at about 2.8 m/s, well
// over the 1 m/s asked of the relative velocity.
TEST_F(DynamicsTest, CollisionCallbacksOnTouchAndSeparation) {
    BoxCollider* floor = Floor();
    auto* floor_log = floor->gameObject()->AddComponent<physics_test::CallbackLog>();
    Rigidbody* box = MakeBoxBody(engine.scene(), "Box", {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    auto* box_log = box->gameObject()->AddComponent<physics_test::CallbackLog>();
    Steps(60);
    EXPECT_EQ(box_log->events, (std::vector<std::string>{"hit:Floor"}));
    EXPECT_EQ(floor_log->events, (std::vector<std::string>{"hit:Box"}));
    ASSERT_EQ(box_log->collisions.size(), 1u);
    const Collision& hit = box_log->collisions.front();
    // The floor has a collider but no Rigidbody, so the other body is null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts.front().normal.y, 0.9f);  // from the floor towards the box
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);         // the floor approached the falling box from below
    // At 5 m/s upwards the box rises over 0.4 m in five steps, clearly out of contact, which must
    // bring one "left" and no second "hit".
    box->set_velocity({0, 5, 0});
    Steps(5);
    EXPECT_EQ(box_log->events, (std::vector<std::string>{"hit:Floor", "left:Floor"}));
}

// No step runs between building the scene and casting, so queries must see new colliders at once.
// The three boxes stand in line: Near is a trigger, Mid is on layer 2, which the default mask
// leaves out, and Far is on layer 5.
TEST_F(DynamicsTest, RaycastFindsNearestAcceptedCollider) {
    MakeStaticBox(engine.scene(), "Near", {0, 0, 2}, {1, 1, 0.2f}, true);
    MakeStaticBox(engine.scene(), "Mid", {0, 0, 4}, {1, 1, 0.2f}, false, 2);
    MakeStaticBox(engine.scene(), "Far", {0, 0, 6}, {1, 1, 0.2f}, false, 5);
    struct Case {
        uint32_t mask;
        bool triggers;
        const char* expected;
    };
    // Default mask with triggers stops at Near; without triggers Near is skipped and Mid is masked
    // out, leaving Far; all layers without triggers gives Mid; a mask of layer 5 alone gives Far.
    for (const Case& c : {Case{Physics::DefaultRaycastLayers, true, "Near"},
                          Case{Physics::DefaultRaycastLayers, false, "Far"},
                          Case{Physics::AllLayers, false, "Mid"}, Case{1u << 5, true, "Far"}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, c.mask, c.triggers)) << c.expected;
        EXPECT_EQ(hit.collider->object_name(), c.expected);
    }
    RaycastHit hit;
    // Near's front face is at 2 - 0.1 = 1.9, so a ray of 1.5 falls short and the unlimited one
    // reports 1.9.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1.5f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // Triggers are included by default, hence three hits, and the checks on the first and last
    // expect them ordered from nearest to farthest.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->object_name(), "Near");
    EXPECT_EQ(all[2].collider->object_name(), "Far");
}

// The ray at x = 2 misses the body's own box and meets the child's sphere. The hit names the child
// as collider, but its rigidbody and transform are those of the body that owns the compound.
TEST_F(DynamicsTest, RaycastReportsTheChildColliderOfACompound) {
    Rigidbody* body = MakeBoxBody(engine.scene(), "Body", {0, 0, 3}, {0.5f, 0.5f, 0.5f});
    body->set_useGravity(false);
    GameObject* child = body->gameObject()->CreateChild("Child");
    child->transform()->set_localPosition({2, 0, 0});
    child->AddComponent<SphereCollider>()->set_radius(0.3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->object_name(), "Child");
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, body->transform());
}

// B's centre is 0.4 away and its near face 0.3, so it overlaps the 0.5 sphere and counts although
// it is a trigger. The mask for layer 9 then drops B, while Outside shares A's layer and is left
// out by distance.
TEST_F(DynamicsTest, OverlapSphereFiltersByLayer) {
    MakeStaticBox(engine.scene(), "A", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, false, 9);
    MakeStaticBox(engine.scene(), "B", {0.4f, 0, 0}, {0.2f, 0.2f, 0.2f}, true, 3);
    MakeStaticBox(engine.scene(), "Outside", {3, 0, 0}, {0.2f, 0.2f, 0.2f}, false, 9);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f).size(), 2u);
    const auto items = Physics::OverlapSphere({0, 0, 0}, 0.5f, 1u << 9);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->object_name(), "A");
}

/// The benchmark field over 60 simulated seconds: no coin sinks into the floor or passes through it
/// or the plow.
class FieldTest : public ::testing::TestWithParam<CoinShape> {};

TEST_P(FieldTest, CoinsNeitherSinkNorTunnelOverAMinute) {
    Engine engine;
    engine.AddSystem<PhysicsSystem>();
    pusher_field::Options options;
    options.coins = 100;
    options.shape = GetParam();
    pusher_field::Field field(engine, options);
    std::vector<float> start_z;
    for (Rigidbody* coin : field.coins)
        start_z.push_back(coin->transform()->position().z);
    int sunk = 0, tunnelled = 0, in_plow = 0;
    for (int step = 0; step < 3000; ++step) {
        field.Step();
        // Every fifth step is sampled, which gives 600 looks at each of the 100 coins.
        if (step % 5 != 0)
            continue;
        const Vector3 plow = field.plow_body->transform()->position();
        for (Rigidbody* coin : field.coins) {
            const Vector3 p = coin->transform()->position();
            // Coins that have left this area may rightly fall, so their height is not judged.
            const bool over_floor = std::fabs(p.x) < 0.8f && p.z > -4.2f && p.z < 1.4f;
            // Tested before sinking, because a coin this low also meets the sinking limit and must
            // be counted once, as tunnelled. Sunk means a centre more than 15 mm below its height
            // when lying flat.
            if (over_floor && p.y < -0.05f)
                ++tunnelled;
            else if (over_floor && p.y < pusher_field::kCoinThickness * 0.5f - 0.015f)
                ++sunk;
            if (std::fabs(p.x) < 0.9f && std::fabs(p.z - plow.z) < 0.4f && p.y < 0.2f && p.y > 0.0f)
                ++in_plow;
        }
    }
    EXPECT_EQ(sunk, 0);
    EXPECT_EQ(tunnelled, 0);
    EXPECT_EQ(in_plow, 0);
    int pushed = 0;  // the plow did move the pile forward
    for (size_t i = 0; i < field.coins.size(); ++i)
        pushed += field.coins[i]->transform()->position().z < start_z[i] - 0.2f ? 1 : 0;
    EXPECT_GT(pushed, 5);
}

INSTANTIATE_TEST_SUITE_P(Colliders, FieldTest,
                         ::testing::Values(CoinShape::Box, CoinShape::Convex, CoinShape::Disc),
                         CoinShapeParamName);

}  // namespace

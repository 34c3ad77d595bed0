// Box contacts under the pair shortcuts: pairs apart hold no manifold and cost no contact test, and the
// cheap separation test in front of the box detector never lets a touching pair through.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using physics_test::MakeBoxBody;
using physics_test::MakeStaticBox;

namespace {

class ContactPairTest : public ::testing::Test {
protected:
    void SetUp() override { physics = engine.AddSystem<PhysicsSystem>(); }
    void Steps(int n) { engine.RunFrames(n, Time::fixedDeltaTime()); }

    Engine engine;
    PhysicsSystem* physics = nullptr;
};

TEST_F(ContactPairTest, NeighboursApartHoldNoManifoldAndALiftedBoxGivesItsBack) {
    MakeStaticBox(engine.scene(), "Floor", {0, -0.5f, 0}, {10, 1, 10});
    // Three centimetres apart: well inside the broad phase's enlarged volumes, outside any contact.
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 4; ++i)
        boxes.push_back(MakeBoxBody(engine.scene(), "Box", {-0.345f + 0.23f * static_cast<float>(i), 0.1f, 0},
                                    {0.2f, 0.2f, 0.2f}));
    Steps(50);
    EXPECT_EQ(physics->ContactManifoldCount(), 4);  // each box on the floor, none with a neighbour

    boxes[1]->transform()->set_position({-0.115f, 2.0f, 0});
    Steps(1);
    EXPECT_EQ(physics->ContactManifoldCount(), 3);

    Steps(60);  // it falls back into its place
    EXPECT_EQ(physics->ContactManifoldCount(), 4);
    EXPECT_NEAR(boxes[1]->transform()->position().y, 0.1f, 0.01f);
}

TEST_F(ContactPairTest, BoxLandingOnABoxInAnyOrientationStaysOutsideIt) {
    // The inscribed spheres (radius 0.25 and 0.1) of two boxes that do not overlap do not overlap:
    // their centres stay at least 0.35 apart, up to the solver's small penetration.
    constexpr float kMinCentreDistance = 0.35f - 0.015f;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f), offset(-0.2f, 0.2f);
    for (int drop = 0; drop < 16; ++drop) {
        Engine world;
        world.AddSystem<PhysicsSystem>();
        BoxCollider* base = MakeStaticBox(world.scene(), "Base", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
        base->transform()->set_rotation(Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
        Rigidbody* box =
            MakeBoxBody(world.scene(), "Box", {offset(rng), 0.6f, offset(rng)}, {0.2f, 0.2f, 0.2f});
        box->transform()->set_rotation(Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
        float closest = 1e9f;
        for (int step = 0; step < 90; ++step) {
            world.RunFrames(1, Time::fixedDeltaTime());
            closest = std::min(closest, box->transform()->position().magnitude());
        }
        EXPECT_GE(closest, kMinCentreDistance) << "drop " << drop;
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>

#include "RenderSceneFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/InterpolatedPose.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RigidPoseTest, InterpolatesPositionOnALineAndRotationOnTheShortArc) {
    const RigidPose from{{0, 0, 0}, Quaternion::Euler(0, 10, 0)};
    const RigidPose to{{2, -4, 6}, Quaternion::Euler(0, 90, 0)};
    // At t = 0.25 the position is a quarter of (2, -4, 6), which is (0.5, -1, 1.5), and the yaw is
    // 10 + 0.25 * 80 = 30. The rows with t = -1 and t = 2 expect the end poses, so t is clamped
    // and never extrapolates.
    struct Case {
        float t;
        Vector3 position;
        float yaw;
    } cases[] = {{0.0f, {0, 0, 0}, 10},
                 {1.0f, {2, -4, 6}, 90},
                 {0.25f, {0.5f, -1, 1.5f}, 30},
                 {-1.0f, {0, 0, 0}, 10},
                 {2.0f, {2, -4, 6}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        RigidPose p = RigidPose::Interpolate(from, to, c.t);
        ExpectNear(p.position, c.position);
        EXPECT_NEAR(Quaternion::Angle(p.rotation, Quaternion::Euler(0, c.yaw, 0)), 0.0f, 0.05f);
    }
    // 350 to 10 degrees turns the 20 degrees through 0, not the 340 the other way.
    RigidPose a{{}, Quaternion::Euler(0, 350, 0)}, b{{}, Quaternion::Euler(0, 10, 0)};
    EXPECT_NEAR(Quaternion::Angle(RigidPose::Interpolate(a, b, 0.5f).rotation, Quaternion::identity()), 0.0f,
                0.05f);
}

TEST(RigidPoseTest, CorrectionMovesTheSubtreeRigidlyAndKeepsScale) {
    const RigidPose current{{1, 2, 3}, Quaternion::Euler(20, 40, 0)};
    const RigidPose drawn{{0.5f, 2.5f, 2}, Quaternion::Euler(10, 30, 5)};
    // The correction is applied on the left of a world matrix: it undoes the current pose and then
    // applies the drawn one. One matrix therefore serves the body and everything below it.
    const Matrix4x4 correction = RigidPose::Correction(current, drawn);
    // A child 0.3 along the body's local x and scaled by 2 stays 0.3 along the drawn body's x, scaled by 2.
    const Matrix4x4 child_world = Matrix4x4::TRS(current.position, current.rotation, Vector3::one()) *
                                  Matrix4x4::TRS({0.3f, 0, 0}, Quaternion::identity(), {2, 2, 2});
    const Matrix4x4 moved = correction * child_world;
    ExpectNear(moved.MultiplyPoint3x4(Vector3::zero()),
               drawn.position + drawn.rotation * Vector3{0.3f, 0, 0});
    // A direction ignores translation, so this checks rotation and scale alone: the unit x axis
    // must come out with length 2.
    ExpectNear(moved.MultiplyVector({1, 0, 0}), drawn.rotation * Vector3{2, 0, 0});
}

/// Stands in for the physics step: moves every body along x by `speed` per step and clears the
/// changed flag as the physics system does when it writes a simulated pose.
class SteppingSystem : public EngineSystem {
public:
    // Borrowed pointers: the objects must stay alive for as long as frames run.
    std::vector<Transform*> bodies;
    float speed = 1.0f;
    void FixedStep(float) override {
        for (Transform* t : bodies) {
            t->set_position(t->position() + Vector3{speed, 0, 0});
            // Clearing has to follow the write. A flag left standing would make each step look
            // like a teleport, and nothing would be interpolated.
            t->set_hasChanged(false);
        }
    }
};

class InterpolatedPoseTest : public RenderSceneFixture {
protected:
    void SetUp() override {
        BuildScene();
        stepper = engine.AddSystem<SteppingSystem>();
        render = engine.AddSystem<RenderSystem>();
        body = coins[1];
        body->AddComponent<InterpolatedPose>();
        // The other coins stand far off, so the body's draw is the one nearest to it.
        coins[0]->transform()->set_position({-50, 0, 50});
        coins[2]->transform()->set_position({50, 0, 50});
        stepper->bodies.push_back(body->transform());
        // One 50 Hz step per frame to settle, then frames of a 120 Hz display.
        engine.RunFrames(2, 0.02);
    }
    InterpolatedPose* pose() const { return body->GetComponent<InterpolatedPose>(); }
    /// Where the render system draws the body's mesh this frame.
    Vector3 DrawnMeshPosition() {
        // Takes the same two steps a frame needs, corrections first and then the draw list that
        // uses them, so the drawn place can be read without a backend that draws.
        RenderSystem::PoseCorrections corrections;
        RenderSystem::CollectPoseCorrections(&engine.scene(), static_cast<float>(engine.fixedStepFraction()),
                                             corrections);
        CameraDrawList list;
        RenderSystem::BuildDrawList(*camera, &engine.scene(), list, &corrections);
        const Vector3 centre = body->transform()->position();
        Vector3 best;
        float best_distance = 1e9f;
        for (const InstanceData& d : list.instances) {
            // Elements 12 to 14 of the model matrix hold its translation.
            Vector3 p{d.model[12], d.model[13], d.model[14]};
            float distance = Vector3::Distance(p, centre);
            if (distance < best_distance) {
                best_distance = distance;
                best = p;
            }
        }
        return best;
    }

    SteppingSystem* stepper = nullptr;
    RenderSystem* render = nullptr;
    GameObject* body = nullptr;
};

TEST_F(InterpolatedPoseTest, DrawnPoseGlidesBetweenTheLastTwoStepsAtADisplayRate) {
    float previous = DrawnMeshPosition().x;
    const float start = body->transform()->position().x;
    for (int frame = 0; frame < 12; ++frame) {
        // A frame of 1/120 s is about 0.417 of a 0.02 s step, so some frames run no step and only
        // the fraction grows.
        engine.Frame(1.0 / 120.0);
        const float simulated = body->transform()->position().x;
        const float drawn = DrawnMeshPosition().x;
        const float fraction = static_cast<float>(engine.fixedStepFraction());
        // The drawing runs one step behind: it starts at the previous pose, simulated - 1, and
        // adds the fraction of the 1 unit step. With a fraction of 0.25 it lies 0.75 behind the
        // transform.
        EXPECT_NEAR(drawn, simulated - 1.0f + fraction, 1e-3f) << "frame " << frame;
        EXPECT_GE(drawn, previous - 1e-4f) << "the drawing never steps back";
        EXPECT_LE(drawn - previous, 0.5f + 1e-3f) << "one display frame moves at most its share of a step";
        previous = drawn;
    }
    // Twelve frames make 0.1 s, or five steps; asking for more than 4 leaves room for a last step
    // that rounding holds back.
    EXPECT_GT(body->transform()->position().x, start + 4.0f);
}

TEST_F(InterpolatedPoseTest, ATeleportIsDrawnWhereItLandsNotSmearedAcross) {
    engine.Frame(0.03);  // one step and half a step more
    ASSERT_NEAR(engine.fixedStepFraction(), 0.5, 1e-4);
    // The changed flag is left standing here, unlike in the stepper, and that is what tells a
    // teleport from a simulated move.
    body->transform()->set_position({-3, 0.1f, 1});
    ExpectNear(DrawnMeshPosition(), {-3, 0.1f, 1});
    ExpectNear(pose()->DrawnPose(0.5f).position, {-3, 0.1f, 1});
    // The next step starts from the new place: the drawing glides from there.
    engine.Frame(0.02);
    // The 0.01 s left over plus 0.02 s gives one step and half a step more. The body goes from -3
    // to -2 and is drawn halfway, at -2.5.
    ExpectNear(DrawnMeshPosition(), {-3.0f + 0.5f, 0.1f, 1}, 1e-3f);
}

TEST_F(InterpolatedPoseTest, AReactivatedObjectStartsWhereItIs) {
    engine.Frame(0.03);
    // Switching off and on must forget the remembered steps. The flag is cleared below, so it
    // cannot reveal the jump, and old poses would otherwise pull the drawing back.
    body->SetActive(false);
    body->transform()->set_position({2, 0.1f, 1});
    body->transform()->set_hasChanged(false);  // as if physics had placed it while it was away
    body->SetActive(true);
    ExpectNear(DrawnMeshPosition(), {2, 0.1f, 1});
}

TEST_F(InterpolatedPoseTest, WithoutAStepTheObjectIsDrawnAsItStands) {
    GameObject* other = coins[0];
    auto* fresh = other->AddComponent<InterpolatedPose>();
    // With the flag cleared, the missing step history is the only reason left to draw the object
    // at its own transform.
    other->transform()->set_hasChanged(false);
    const Vector3 at = other->transform()->position();
    ExpectNear(fresh->DrawnPose(0.3f).position, at);
    Matrix4x4 unused;
    // False means there is nothing to correct, so the caller leaves the matrix alone.
    EXPECT_FALSE(fresh->DrawCorrection(0.3f, unused));
}

TEST(InterpolatedPosePhysicsTest, AFallingBodyIsDrawnBetweenItsStepsAndRestsExactly) {
    Engine engine;
    engine.AddSystem<PhysicsSystem>();
    Scene& scene = engine.scene();
    GameObject* ground = scene.CreateGameObject("Ground");
    ground->AddComponent<BoxCollider>()->set_size({10, 1, 10});
    // The ground is 1 thick and centred at -0.5, which puts its top at y = 0.
    ground->transform()->set_position({0, -0.5f, 0});
    GameObject* box = scene.CreateGameObject("Box");
    box->transform()->set_position({0, 2, 0});
    box->AddComponent<BoxCollider>()->set_size({0.3f, 0.3f, 0.3f});
    box->AddComponent<Rigidbody>();
    auto* pose = box->AddComponent<InterpolatedPose>();
    engine.RunFrames(3, 0.02);
    // Starts above the box's initial height of 2, so the first upper bound cannot fail for want of
    // an earlier drawing.
    float previous_y = 3.0f;
    for (int frame = 0; frame < 20; ++frame) {
        const float before = box->transform()->position().y;
        // Shorter than a step, so frames with and without a step both occur.
        engine.Frame(0.013);
        const float after = box->transform()->position().y;
        const float drawn = pose->DrawnPose(static_cast<float>(engine.fixedStepFraction())).position.y;
        // Falling: drawn at or behind the simulation, never ahead of it and never above where it came from.
        EXPECT_GE(drawn, after - 1e-5f) << "frame " << frame;
        EXPECT_LE(drawn, std::max(before, previous_y) + 1e-5f) << "frame " << frame;
        previous_y = drawn;
    }
    // Four seconds let the box come to rest. Its last two poses then agree, and a blend at any
    // fraction gives the transform's own height.
    engine.RunFrames(200, 0.02);
    engine.Frame(0.01);
    EXPECT_NEAR(pose->DrawnPose(0.5f).position.y, box->transform()->position().y, 1e-4f);
    scene.Clear();
}

TEST(EngineFixedStepFractionTest, IsTheShareOfAStepLeftInTheAccumulator) {
    Engine engine;
    EXPECT_DOUBLE_EQ(engine.fixedStepFraction(), 0.0);
    engine.Frame(0.03);
    // 0.03 s runs one 0.02 s step and leaves 0.01 s, half a step.
    EXPECT_NEAR(engine.fixedStepFraction(), 0.5, 1e-6);
    engine.Frame(0.005);
    EXPECT_NEAR(engine.fixedStepFraction(), 0.75, 1e-6);
    engine.Frame(0.005);
    // The two short frames complete the step, which runs and brings the fraction back to 0 instead
    // of leaving it at 1.
    EXPECT_NEAR(engine.fixedStepFraction(), 0.0, 1e-6);
}

}  // namespace
}  // namespace engine::testing

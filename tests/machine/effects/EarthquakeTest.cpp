/*
 * Runs an EarthquakeSystem on a small physics field, one fixed step at a time, and checks its two
 * effects: the velocity kick given to items and the jolt of the camera. Each test builds its own
 * QuakeField, starts a quake through do_earthquake_effect, then advances the field and reads body
 * velocities, camera angles or the progress flag. The kick reaches items one after another by
 * their z, while the camera is back at rest long before the quake counts as over. Frame counts in
 * the tests are physics steps since the quake began, so they depend on the fixed time step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "machine/effects/EarthquakeSystem.h"
#include "tests/support/EffectsField.h"

namespace {

class QuakeField : public effects_test::EffectsField {
public:
    QuakeField() {
        camera = scene().CreateGameObject("Main Camera")->transform();
        // A tilted pose, not zero angles, so that coming back to rest can be told from being reset
        // to zero.
        camera->set_localEulerAngles({45.0f, 10.0f, 0.0f});
        quake = scene().CreateGameObject("EarthquakeSystem")->AddComponent<EarthquakeSystem>();
        // The system needs its camera before Initialize, which therefore comes last.
        quake->m_camera_to_shake = camera;
        quake->Initialize();
    }

    void ExpectCameraAtRest() const {
        const engine::Vector3 now = camera->localEulerAngles();
        // The comparison uses the rest angles the system itself holds, not the numbers set in the
        // constructor.
        const engine::Vector3 rest = quake->CameraRestAngles();
        EXPECT_NEAR(now.x, rest.x, 1e-3f);
        EXPECT_NEAR(now.y, rest.y, 1e-3f);
        EXPECT_NEAR(now.z, rest.z, 1e-3f);
    }

    engine::Transform* camera = nullptr;
    EarthquakeSystem* quake = nullptr;
};

TEST(Earthquake, KicksEveryItemOnceFromTheBackToTheFront) {
    QuakeField field;
    // With the value taken as 1, the kick below must be the full 0.18 up and 0.08 towards negative
    // z, not half of it.
    field.SetUpgrade(UpgradeType::MegaCoinHitPower, 0.5f);  // below 1 counts as 1
    struct Case {
        const char* system;
        float z;
        bool asleep;
        int kick_frame;  // -1: never kicked
    };
    const float dt = engine::Time::fixedDeltaTime();
    // Turns a delay into the first step that reaches it. The small subtraction keeps a quotient
    // that float error has pushed just over a whole number from rounding up one step too far, and
    // the lower bound of 1 stands for a kick with no delay, seen after the next step.
    auto frame_of = [dt](float delay) {
        return std::max(1, static_cast<int>(std::ceil(delay / dt - 1e-4f)));
    };
    // The delays grow by 0.15 s per unit of z in front of the line at 0.3: (0.3 + 1.0) * 0.15 =
    // 0.195 and (0.3 + 2.0) * 0.15 = 0.345.
    const std::vector<Case> cases{
        {"Coin", 0.5f, false, 1},                   // behind the quake line: the next frame
        {"Coin", 0.3f, true, 1},                    // at the line: at once (next frame)
        {"Prize", -1.0f, false, frame_of(0.195f)},  // 0.195 s
        {"Badge", -2.0f, true, frame_of(0.345f)},   // 0.345 s
        {"Coin", -2.1f, false, -1},                 // at the front: left alone
    };
    std::vector<engine::Rigidbody*> bodies;
    // The items sit 0.4 apart in x, from -0.8 to 0.8, to keep them from touching: a contact would
    // change a velocity and be counted as a kick.
    for (size_t i = 0; i < cases.size(); ++i)
        bodies.push_back(
            field.FloatingItem(cases[i].system, {-0.8f + 0.4f * static_cast<float>(i), 0.05f, cases[i].z}));
    field.Steps(1);
    for (size_t i = 0; i < cases.size(); ++i)
        if (cases[i].asleep)
            bodies[i]->Sleep();

    field.quake->do_earthquake_effect();
    std::vector<int> kicked_at(cases.size(), -1);
    std::vector<int> kicks(cases.size(), 0);
    std::vector<engine::Vector3> last(cases.size());
    for (int frame = 1; frame <= 40; ++frame) {
        field.Steps(1);
        for (size_t i = 0; i < cases.size(); ++i) {
            const engine::Vector3 v = bodies[i]->velocity();
            // A kick is recognised as a change in velocity between two steps, so a second kick
            // would raise the count even if it were the same size as the first.
            if ((v - last[i]).sqrMagnitude() > 1e-8f) {
                ++kicks[i];
                kicked_at[i] = frame;
                EXPECT_NEAR(v.y - last[i].y, 0.18f, 1e-4f);
                EXPECT_NEAR(v.z - last[i].z, -0.08f, 1e-4f);
            }
            last[i] = v;
        }
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kicks[i], cases[i].kick_frame < 0 ? 0 : 1);
        if (cases[i].kick_frame > 0) {
            // One step of slack either way, as the quake's own timer may round differently from
            // frame_of.
            EXPECT_NEAR(kicked_at[i], cases[i].kick_frame, 1);
        }
    }
}

TEST(Earthquake, TheHitPowerUpgradeScalesTheKick) {
    QuakeField field;
    field.SetUpgrade(UpgradeType::MegaCoinHitPower, 3.0f);
    const engine::Vector3 kick = EarthquakeSystem::KickVelocity();
    // The base kick times three: 0.18 * 3 = 0.54 and -0.08 * 3 = -0.24.
    EXPECT_NEAR(kick.y, 0.54f, 1e-5f);
    EXPECT_NEAR(kick.z, -0.24f, 1e-5f);
}

TEST(Earthquake, AnItemGoneBeforeItsKickIsSkipped) {
    QuakeField field;
    ItemCollectable* item = nullptr;
    field.FloatingItem("Coin", {0.0f, 0.05f, -1.5f}, &item);
    field.Steps(1);
    field.quake->do_earthquake_effect();
    // At z = -1.5 the kick is due after about (0.3 + 1.5) * 0.15 = 0.27 s, so it is still pending
    // when the item is destroyed.
    engine::Object::DestroyImmediate(item->gameObject());
    field.Steps(30);  // nothing to kick, nothing to crash
    SUCCEED();
}

TEST(Earthquake, CameraJoltsFourFramesAndTheQuakeLastsOneSecondMore) {
    QuakeField field;
    field.quake->do_earthquake_effect();
    EXPECT_TRUE(field.quake->IsEarthquakeInProgress());
    // The first jolt is applied inside the call itself, before a step has run.
    EXPECT_NE(field.camera->localEulerAngles(), field.quake->CameraRestAngles());
    field.Steps(3);
    EXPECT_NE(field.camera->localEulerAngles(), field.quake->CameraRestAngles());
    field.Steps(1);
    field.ExpectCameraAtRest();
    // This makes 53 steps since the start, with the quake still on; the two steps after it make
    // 55, by which time it must be over.
    field.Steps(49);
    EXPECT_TRUE(field.quake->IsEarthquakeInProgress());
    field.Steps(2);
    EXPECT_FALSE(field.quake->IsEarthquakeInProgress());
    field.ExpectCameraAtRest();
}

TEST(Earthquake, OverlappingQuakesStayInProgressUntilTheLastEnds) {
    QuakeField field;
    field.quake->do_earthquake_effect();
    field.Steps(2);
    field.quake->do_earthquake_effect();  // lands while the first camera jolt runs
    field.Steps(25);
    field.quake->do_earthquake_effect();
    field.Steps(30);  // the first quake has ended
    EXPECT_TRUE(field.quake->IsEarthquakeInProgress());
    // The third quake began at step 27, so it is still running at step 57 and has ended by step
    // 87.
    field.Steps(30);
    EXPECT_FALSE(field.quake->IsEarthquakeInProgress());
    field.ExpectCameraAtRest();
}

TEST(Earthquake, SwitchingTheSystemOffEndsTheQuakeAtRest) {
    QuakeField field;
    field.quake->do_earthquake_effect();
    // No step follows: switching off has to end the quake and restore the camera at once.
    field.quake->gameObject()->SetActive(false);
    EXPECT_FALSE(field.quake->IsEarthquakeInProgress());
    field.ExpectCameraAtRest();
}

}  // namespace

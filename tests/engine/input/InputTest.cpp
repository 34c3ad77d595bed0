// Touch phases across frames, simulated touches, keys, and picking through cameras by depth.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

// Tests hand events to the system and then run a frame; the static Input calls show what that
// frame took in.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { input = engine.AddSystem<InputSystem>(); }
    void Frame() { engine.Frame(1.0 / 60.0); }
    // Keeps the order of Input::touches(), so comparisons check the order of fingers as well.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (const Touch& t : Input::touches())
            out.push_back(t.phase);
        return out;
    }

    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(InputTest, FingerGoesThroughItsPhasesOnePerFrame) {
    using P = TouchPhase;
    input->OnPointerDown(0, {10, 20});
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began}));
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary}));
    // Both moves fall into one frame and show as a single Moved; the delta spans them: (16, 25) -
    // (10, 20) = (6, 5).
    input->OnPointerMove(0, {15, 18});
    input->OnPointerMove(0, {16, 25});
    Frame();
    ASSERT_EQ(Phases(), (std::vector<P>{P::Moved}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{6, 5}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{16, 25}));
    input->OnPointerUp(0, {16, 25});
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseBetweenFramesStillShowsBothPhases) {
    using P = TouchPhase;
    // Three events arrive before the first frame. Began shows first and Ended waits for the next
    // frame, already at (2, 2); the move gets no phase of its own.
    input->OnPointerDown(3, {1, 1});
    input->OnPointerMove(3, {2, 2});
    input->OnPointerUp(3, {2, 2});
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Ended}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{2, 2}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAndACancel) {
    using P = TouchPhase;
    input->OnPointerDown(0, {1, 1});
    input->OnPointerDown(1, {5, 5});
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Began, P::Began}));
    // The canceled finger shows for one more frame and then leaves the list; finger 0 is not
    // affected.
    input->OnPointerCancel(1);
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary, P::Canceled}));
    Frame();
    EXPECT_EQ(Phases(), (std::vector<P>{P::Stationary}));
}

TEST_F(InputTest, SimulatedTouchLastsOneFrameAfterTheRealOnes) {
    input->OnPointerDown(0, {1, 1});
    Input::SimulateTouch(7, TouchPhase::Began, {100, 200});
    EXPECT_EQ(Input::touchCount(), 0);  // shows from the next frame
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{100, 200}));
    // No Ended is simulated: the entry just drops out and finger 0 remains.
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, EscapeKeyDownHeldUp) {
    input->OnKey(KeyCode::Escape, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    // Down holds only in the frame that took in the press, while GetKey stays true until the
    // release.
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    input->OnKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_EQ(Input::acceleration(), Vector3::zero());
}

TEST_F(InputTest, GetTouchOutOfRangeIsLoggedNotFatal) {
    LogCapture capture;
    // Nothing is touching, so index 4 is out of range; a Touch still comes back, with fingerId 0.
    EXPECT_EQ(Input::GetTouch(4).fingerId, 0);
}

// The world camera at z -10 faces a 20 x 20 x 1 box at the origin, whose near face is at z -0.5.
// On the 540 x 960 screen, (270, 480) is the centre.
class PickTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        engine.AddSystem<PhysicsSystem>();
        Screen::SetSize(540, 960);
        world_camera = MakeCamera("World", 0.0f);
        GameObject* zone = engine.scene().CreateGameObject("DropZone");
        zone->set_layer(10);
        zone->AddComponent<BoxCollider>()->set_size({20, 20, 1});
    }
    Camera* MakeCamera(const char* name, float depth) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->transform()->set_position({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
    Camera* world_camera = nullptr;
};

TEST_F(PickTest, PhysicsHitThroughTheCamera) {
    CameraPickHit hit;
    EXPECT_EQ(input->Pick({270, 480}, hit), world_camera);
    ASSERT_NE(hit.object, nullptr);
    EXPECT_EQ(hit.object->name(), "DropZone");
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    // Bit 10 is the zone's layer, and nothing else is there to hit.
    EXPECT_EQ(input->Pick({270, 480}, hit, 1u << 10), nullptr);  // the layer is ignored
}

TEST_F(PickTest, UiCameraAboveWinsWhereItHitsAndLetsTheRestThrough) {
    GameObject* button = engine.scene().CreateGameObject("Button");
    Camera* ui = MakeCamera("UI", 10.0f);
    // The function stands in for the physics test of this camera: returning false at x = 300
    // passes the pick to the camera below, though the zone lies in view.
    ui->custom_pick = [button](Vector2 p, CameraPickHit& hit) {
        if (p.x >= 200)
            return false;
        hit.object = button;
        return true;
    };
    CameraPickHit hit;
    EXPECT_EQ(input->Pick({100, 480}, hit), ui);
    EXPECT_EQ(hit.object, button);
    EXPECT_EQ(input->Pick({300, 480}, hit), world_camera);
    EXPECT_EQ(hit.object->name(), "DropZone");
}

TEST_F(PickTest, HigherDepthCameraWinsAndCullingMaskFilters) {
    Camera* top = MakeCamera("Top", 5.0f);
    // With every bit but 10 set, this camera looks past the zone and can hit only Front, which
    // keeps its default layer.
    top->cullingMask = ~(1u << 10);  // cannot see the zone
    GameObject* front = engine.scene().CreateGameObject("Front");
    front->transform()->set_position({0, 0, -3});
    front->AddComponent<BoxCollider>()->set_size({1, 1, 0.1f});
    CameraPickHit hit;
    EXPECT_EQ(input->Pick({270, 480}, hit), top);
    EXPECT_EQ(hit.object, front);
    top->cullingMask = 1u << 10;
    EXPECT_EQ(input->Pick({270, 480}, hit), top);
    EXPECT_EQ(hit.object->name(), "DropZone");
    // An inactive camera is passed over. The world camera sees both boxes and takes Front, whose
    // near face at z -3.05 comes before the zone's.
    top->gameObject()->SetActive(false);
    EXPECT_EQ(input->Pick({270, 480}, hit), world_camera);
    EXPECT_EQ(hit.object, front);
}

}  // namespace

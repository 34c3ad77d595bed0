/*
 * Drives the touch pipeline with scripted touches and spheres from a fake backend, and checks
 * which object each touch is assigned to and when listeners are told. A frame gathers the touches,
 * tries the cameras by depth, and hands the finished list to the input layers and the event. The
 * fixture records each event call as one Delivery, so the tests can count calls as well as inspect
 * their contents. Touches stay in the backend until a test changes them, so a further frame
 * reports them again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/framework/input/InputManager.h"
#include "app/framework/routines/GameHelperZv.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "support/FakeInputBackend.h"

using namespace engine;

namespace {

/// Runs a hook in its Update, before the touch pipeline's late-frame pass.
class UpdateHook : public Component {
    DECLARE_COMPONENT(UpdateHook)
public:
    std::function<void()> hook;
    void Update() override {
        if (hook)
            hook();
    }
};

// A copy of one event call. The three vectors run in parallel: the same position in each describes
// the same touch.
struct Delivery {
    std::vector<int> indexes;
    std::vector<TouchPhase> phases;
    std::vector<GameObject*> objects;
};

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    FakeInputBackend backend;
    InputManager* input = nullptr;
    std::vector<Delivery> deliveries;
    // The middle of a 540x960 screen, so the ray runs straight along z from a camera and meets a
    // sphere placed at the camera's x and y.
    const Vector2 center{270, 480};

    void SetUp() override {
        auto input_template = GameObject::CreateTemplate("InputManager");
        // The ignored layer is set on the template, so the instantiated manager starts out with
        // it.
        input_template->AddComponent<InputManager>()->m_layers_to_ignore = {8};
        input = engine.scene().Instantiate(input_template.get())->GetComponent<InputManager>();
        InputManager::add_OnTouchResultEvent(nullptr, [this](const std::vector<TouchResult>& list) {
            // The values are copied because the list belongs to the manager and may have changed
            // by the time a test looks at it.
            Delivery d;
            for (const TouchResult& r : list) {
                d.indexes.push_back(r.TouchIndex());
                d.phases.push_back(r.Phase());
                d.objects.push_back(r.TouchedObject());
            }
            deliveries.push_back(d);
        });
    }

    Camera* AddCamera(const char* name, Vector3 position, float depth) {
        GameObject* object = engine.scene().CreateGameObject(name);
        object->transform()->set_position(position);
        auto* camera = object->AddComponent<Camera>();
        camera->depth = depth;
        return camera;
    }
    GameObject* AddSphere(const char* name, Vector3 center_point, int layer = 0) {
        GameObject* object = engine.scene().CreateGameObject(name);
        object->set_layer(layer);
        // The hit volume exists only in the backend, with a radius of 1. The object's own
        // transform is not moved to the given centre.
        backend.spheres.push_back({object, center_point, 1.0f});
        return object;
    }
};

TEST_F(InputTest, HighestDepthCameraThatHitsWins) {
    // The cameras stand 100 units apart, so each one's centre ray meets just its own sphere. Both
    // hit, and depth alone decides.
    AddCamera("high", Vector3{100, 0, -10}, 1.0f);
    AddCamera("low", Vector3{0, 0, -10}, 0.0f);
    GameObject* near_low = AddSphere("coin", Vector3{0, 0, 0});
    GameObject* near_high = AddSphere("button", Vector3{100, 0, 0});
    backend.touches = {{TouchPhase::Began, center}};
    engine.Frame(0.02);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].objects[0], near_high);
    EXPECT_EQ(input->results()[0].RaycastCamera()->object_name(), "high");

    near_high->SetActive(false);  // only the low camera hits now
    engine.Frame(0.02);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].objects[0], near_low);
    // The surface facing the camera: the centre at z 0 minus the radius of 1.
    EXPECT_EQ(input->results()[0].RaycastIntersectionPosition().z, -1.0f);
}

TEST_F(InputTest, EqualDepthsTakeTheFirstCameraThatHits) {
    AddCamera("first", Vector3{0, 0, -10}, 0.0f);
    // Its sphere would be hit as well, so with equal depths the result rests on the order in which
    // the cameras were created.
    AddCamera("second", Vector3{100, 0, -10}, 0.0f);
    GameObject* first = AddSphere("a", Vector3{0, 0, 0});
    AddSphere("b", Vector3{100, 0, 0});
    backend.touches = {{TouchPhase::Began, center}};
    engine.Frame(0.02);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].objects[0], first);
}

TEST_F(InputTest, UiHitOverFieldColliderWins) {
    AddCamera("field", Vector3{0, 0, -10}, 0.0f);
    GameObject* drop_zone = AddSphere("DropZone", Vector3{0, 0, 0});
    GameObject* button = engine.scene().CreateGameObject("DropButton");
    Camera* ui = AddCamera("UICamera", Vector3{0, 0, -50}, 10.0f);
    ui->custom_pick = [button](Vector2 screen, CameraPickHit& hit) {
        // The touch at 270, 480 falls inside this rectangle, so the UI camera reports the button.
        // Its higher depth means it is asked before the field camera.
        if (screen.x < 200 || screen.x > 340 || screen.y < 400 || screen.y > 560)
            return false;
        hit.object = button;
        return true;
    };
    backend.touches = {{TouchPhase::Began, center}};
    engine.Frame(0.02);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].objects[0], button);  // the tap never reaches the drop zone behind the UI

    // A pick that returns false counts as a miss, and the search goes on to the field camera
    // below.
    ui->custom_pick = [](Vector2, CameraPickHit&) { return false; };
    engine.Frame(0.02);
    EXPECT_EQ(deliveries[1].objects[0], drop_zone);
}

TEST_F(InputTest, IgnoredLayersLetRaysPassThrough) {
    AddCamera("field", Vector3{0, 0, -10}, 0.0f);
    AddSphere("ignored", Vector3{0, 0, -4}, 8);
    AddSphere("ignore raycast", Vector3{0, 0, -2}, 2);
    GameObject* behind = AddSphere("behind", Vector3{0, 0, 0});
    // Layer 2 is in the mask although the fixture lists just layer 8. The two bits give 4 + 256 =
    // 260.
    EXPECT_EQ(input->IgnoredLayerMask(), (1u << 2) | (1u << 8));
    backend.touches = {{TouchPhase::Began, center}};
    engine.Frame(0.02);
    EXPECT_EQ(deliveries.at(0).objects[0], behind);
    // With every layer allowed, the sphere at z -4 is the nearest to the camera at -10, which
    // shows that the mask is what let the touch through to the one behind.
    EXPECT_EQ(GameHelperZv::get_object_from_screen_position(center, ~0u, Camera::allCameras()[0])->name(),
              "ignored");
}

TEST_F(InputTest, LayersListedAfterTheManagerWasCreatedAreIgnoredToo) {
    // Content creates the manager first and names its layers afterwards.
    AddCamera("field", Vector3{0, 0, -10}, 0.0f);
    AddSphere("coin", Vector3{0, 0, -4}, 9);
    GameObject* zone = AddSphere("drop zone", Vector3{0, 0, 0});
    // The mask has to follow the list as it is now. One fixed at creation would lack bit 9 and the
    // coin would take the touch.
    input->m_layers_to_ignore.push_back(9);
    EXPECT_EQ(input->IgnoredLayerMask(), (1u << 2) | (1u << 8) | (1u << 9));
    backend.touches = {{TouchPhase::Began, center}};
    engine.Frame(0.02);
    EXPECT_EQ(deliveries.at(0).objects[0], zone);
}

TEST_F(InputTest, FrameWithoutTouchesRaisesNothingAndKeepsList) {
    AddCamera("field", Vector3{0, 0, -10}, 0.0f);
    backend.touches = {{TouchPhase::Ended, center}};
    engine.Frame(0.02);
    backend.touches.clear();
    // The count is taken after the first frame, so an unchanged value shows that the empty frame
    // cast no rays.
    const int raycasts = backend.raycasts;
    engine.Frame(0.02);
    EXPECT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(backend.raycasts, raycasts);
    ASSERT_EQ(input->results().size(), 1u);
    EXPECT_EQ(input->results()[0].Phase(), TouchPhase::Ended);
    EXPECT_EQ(input->results()[0].TouchedObject(), nullptr);  // a miss is still reported
}

TEST_F(InputTest, SimulatedTouchInFrameWithRealTouchesDeliversEachTouchOnce) {
    backend.touches = {{TouchPhase::Began, Vector2{10, 10}}, {TouchPhase::Moved, Vector2{20, 20}}};
    auto* hook = engine.scene().CreateGameObject("dropper")->AddComponent<UpdateHook>();
    // Runs during Update, before the late pass, so the simulated touch joins the two real ones in
    // a single delivery and takes the next index, 2.
    hook->hook = [&] { InputManager::simulate_touch(center, TouchPhase::Began); };
    engine.Frame(0.02);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(deliveries[0].phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Began}));

    // After the frame's pass the real touches are not delivered again.
    hook->hook = nullptr;
    // Called between frames, a simulated touch is delivered at once in a list of its own, and its
    // index starts again at 0.
    InputManager::simulate_touch(center, TouchPhase::Ended);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].indexes, (std::vector<int>{0}));
    EXPECT_EQ(deliveries[1].phases, (std::vector<TouchPhase>{TouchPhase::Ended}));
}

TEST_F(InputTest, ListenerThatSimulatesCannotCorruptTheListBeingDelivered) {
    backend.touches = {{TouchPhase::Began, Vector2{10, 10}}};
    std::vector<size_t> sizes_seen_after_simulating;
    bool simulated = false;
    input->on_touch_result_event.Add([&](const std::vector<TouchResult>& list) {
        // The simulated touch reaches this listener too. Without the flag it would simulate
        // another one each time and never end.
        if (simulated)
            return;
        simulated = true;
        InputManager::simulate_touch(center, TouchPhase::Began);
        sizes_seen_after_simulating.push_back(list.size());
        EXPECT_EQ(list[0].Phase(), TouchPhase::Began);
        // Still the real touch at x 10 and not the simulated one at 270, so the list in hand was
        // neither extended nor replaced.
        EXPECT_EQ(list[0].ScreenTouchPosition().x, 10.0f);
    });
    engine.Frame(0.02);
    EXPECT_EQ(sizes_seen_after_simulating, (std::vector<size_t>{1}));
    ASSERT_EQ(deliveries.size(), 2u);  // the frame's list, then the simulated touch on its own
    EXPECT_EQ(deliveries[0].indexes, (std::vector<int>{0}));
    EXPECT_EQ(deliveries[1].indexes, (std::vector<int>{0}));
}

// A layer that answers false ends the processing of the touches before the event is raised.
class StopAll : public IInputLayer {
public:
    bool should_continue_processing(const std::vector<TouchResult>&) override { return false; }
};

TEST_F(InputTest, InputLayerCanStopTheFrame) {
    StopAll layer;
    // The manager is given a pointer to a local object, so the layer has to be removed before the
    // test returns.
    input->add_input_layer(&layer);
    EXPECT_TRUE(input->contains_input_layer(&layer));
    backend.touches = {{TouchPhase::Began, center}};
    engine.Frame(0.02);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_TRUE(input->remove_input_layer(&layer));
    // Removing a layer that is no longer registered does nothing and returns false.
    EXPECT_FALSE(input->remove_input_layer(&layer));
    engine.Frame(0.02);
    // One delivery and not two: the stopped frame's touches were dropped and not saved for later.
    EXPECT_EQ(deliveries.size(), 1u);
}

}  // namespace

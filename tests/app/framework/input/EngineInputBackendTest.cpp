#include <gtest/gtest.h>

#include <vector>

#include "app/framework/input/InputManager.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// The running game's touch path: a window pointer reaches the input layer, the touch pipeline casts it
// through the camera into the physics world and reports the collider's object and the hit point.
TEST(EngineInputBackend, PointerPressReachesTheTouchPipelineWithThePhysicsHit) {
    Engine engine;
    InputSystem* input_system = engine.AddSystem<InputSystem>();
    engine.AddSystem<PhysicsSystem>();

    GameObject* camera_object = engine.scene().CreateGameObject("Camera");
    camera_object->transform()->set_position({0, 0, -10});
    camera_object->AddComponent<Camera>();
    GameObject* target = engine.scene().CreateGameObject("DropZone");
    target->AddComponent<BoxCollider>()->set_size({4, 4, 1});

    auto input_template = GameObject::CreateTemplate("InputManager");
    input_template->AddComponent<InputManager>();
    engine.scene().Instantiate(input_template.get());
    std::vector<TouchResult> seen;
    InputManager::add_OnTouchResultEvent(nullptr, [&](const std::vector<TouchResult>& list) {
        seen.insert(seen.end(), list.begin(), list.end());
    });

    engine.Frame(1.0 / 60.0);
    input_system->OnPointerDown(0, {270, 480});  // the centre of the default 540x960 screen
    engine.Frame(1.0 / 60.0);

    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().Phase(), TouchPhase::Began);
    EXPECT_EQ(seen.front().TouchedObject(), target);
    EXPECT_NEAR(seen.front().RaycastIntersectionPosition().z, -0.5f, 0.05f);  // the box's near face
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIButton.h"
#include "tests/support/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// The UI camera reads the input system's touches each frame, and the input system's pick stops at
// the UI: a tap on the dialog reports the widget, not whatever lies behind it in the 3D view.
TEST(InputWiringTest, TouchesFromInputClickButtonsAndPickStopsAtTheUI) {
    UITestScene ui;
    auto* input = ui.engine.AddSystem<InputSystem>();
    GameObject* main_camera = ui.engine.scene().CreateGameObject("Main Camera");
    main_camera->AddComponent<Camera>()->depth = 0;
    UIWidget* widget = ui.MakeWidget("Button", nullptr, 200, 100, 0, true);
    auto* button = widget->gameObject()->AddComponent<UIButton>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });

    Vector2 p = UITestScene::ScreenOf(0, 0);
    Input::SimulateTouch(3, TouchPhase::Began, p);
    ui.engine.Frame(1.0 / 60.0);
    EXPECT_EQ(button->state(), UIButton::State::Pressed);
    Input::SimulateTouch(3, TouchPhase::Ended, p);
    ui.engine.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);

    CameraPickHit hit;
    EXPECT_EQ(input->Pick(p, hit), ui.camera);
    EXPECT_EQ(hit.object, widget->gameObject());
    EXPECT_NE(input->Pick(UITestScene::ScreenOf(300, 500), hit), ui.camera);

    // With input reading off, the same touches do nothing.
    ui.ui_camera->useInputTouches = false;
    Input::SimulateTouch(4, TouchPhase::Began, p);
    ui.engine.Frame(1.0 / 60.0);
    Input::SimulateTouch(4, TouchPhase::Ended, p);
    ui.engine.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

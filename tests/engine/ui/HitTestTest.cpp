/*
 * Sends touches at chosen screen points to the UI camera and checks which object receives them and
 * which events follow. Most tests share two overlapping buttons on panels of different depth whose
 * clicks go into a list of names, so the list shows who was clicked and in what order. A touch is
 * a series of calls with the same id: Began, any number of Moved, then Ended or Canceled. The last
 * tests use id 0 for the mouse, which also hovers, and drag a slider.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UISlider.h"
#include "tests/support/UITestScene.h"

using namespace engine;
using engine::testing::UITestScene;

namespace {

// Two panels overlapping at the screen centre: "back" (depth 1) under "front" (depth 2). The back panel's
// widget has the higher widget depth, which must not matter across panels.
class HitTestTest : public ::testing::Test {
protected:
    // Both widgets are centred. The front one reaches 100 units from the centre and the back one
    // 200, so (0, 0) hits both, (150, 0) only the back one and (300, 0) neither.
    void SetUp() override {
        back_panel = ui.MakePanel("Back", 1);
        front_panel = ui.MakePanel("Front", 2);
        back = ui.MakeWidget("BackButton", back_panel->gameObject(), 400, 400, 50, true);
        front = ui.MakeWidget("FrontButton", front_panel->gameObject(), 200, 200, 0, true);
        back_button = back->gameObject()->AddComponent<UIButton>();
        front_button = front->gameObject()->AddComponent<UIButton>();
        back_button->onClick.Add([this] { clicks.push_back("back"); });
        front_button->onClick.Add([this] { clicks.push_back("front"); });
    }
    // Press and release happen at one point with no movement in between, so the tap counts as a
    // click and not as a drag.
    void Tap(Vector2 p) {
        ui.ui_camera->ProcessTouch(1, TouchPhase::Began, p);
        ui.ui_camera->ProcessTouch(1, TouchPhase::Ended, p);
    }

    UITestScene ui;
    UIPanel* back_panel = nullptr;
    UIPanel* front_panel = nullptr;
    UIWidget* back = nullptr;
    UIWidget* front = nullptr;
    UIButton* back_button = nullptr;
    UIButton* front_button = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(HitTestTest, HigherPanelDepthWinsOverWidgetDepth) {
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(0, 0)), front->gameObject());
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(150, 0)), back->gameObject());
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(300, 0)), nullptr);
    Tap(UITestScene::ScreenOf(0, 0));
    Tap(UITestScene::ScreenOf(150, 150));
    EXPECT_EQ(clicks, (std::vector<std::string>{"front", "back"}));
}

TEST_F(HitTestTest, WithinOnePanelHigherWidgetDepthWins) {
    // Its depth of 60 beats the 50 of the back widget, but at the centre it reaches only 50 units
    // and does not cover (150, 0) until it is moved there.
    UIWidget* top = ui.MakeWidget("Top", back_panel->gameObject(), 100, 100, 60, true);
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(150, 0)), back->gameObject());
    top->transform()->set_localPosition({150, 0, 0});
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(150, 0)), top->gameObject());
}

TEST_F(HitTestTest, DisabledButtonStillBlocksButDoesNotClick) {
    front_button->set_isEnabled(false);
    // Its collider is off, so the tap falls through to the button behind.
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(0, 0)), back->gameObject());
    Tap(UITestScene::ScreenOf(0, 0));
    EXPECT_EQ(clicks, (std::vector<std::string>{"back"}));
    EXPECT_EQ(front_button->state(), UIButton::State::Disabled);
    // Disabling also tints the widget at once, without waiting for a frame.
    EXPECT_EQ(front->color, front_button->disabledColor);
    // A direct call on a disabled button does nothing either.
    front_button->OnClick();
    EXPECT_EQ(clicks.size(), 1u);
    // Enabling must bring the collider back as well, or the tap would still go to the back button.
    front_button->set_isEnabled(true);
    Tap(UITestScene::ScreenOf(0, 0));
    EXPECT_EQ(clicks.back(), "front");
}

TEST_F(HitTestTest, InactiveObjectsAndOtherLayersAreNotHit) {
    front->gameObject()->SetActive(false);
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(0, 0)), back->gameObject());
    // The widget is a child of the panel's object, so the layer has to be set recursively to reach
    // it. The camera does not pick from this layer.
    back_panel->gameObject()->SetLayerRecursively(17);
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(0, 0)), nullptr);
}

TEST_F(HitTestTest, CameraPickHookReportsTheTopWidget) {
    // The hook is called directly below, so the test has to stop here if it is not set.
    ASSERT_TRUE(ui.camera->custom_pick);
    CameraPickHit hit;
    EXPECT_TRUE(ui.camera->custom_pick(UITestScene::ScreenOf(0, 0), hit));
    EXPECT_EQ(hit.object, front->gameObject());
    // The point is on the screen, which reaches 360 by 640 units from the centre, but outside both
    // widgets.
    EXPECT_FALSE(ui.camera->custom_pick(UITestScene::ScreenOf(-340, 600), hit));
    EXPECT_TRUE(UICamera::IsOverUI(UITestScene::ScreenOf(0, 0)));
    EXPECT_FALSE(UICamera::IsOverUI(UITestScene::ScreenOf(-340, 600)));
}

TEST_F(HitTestTest, ClippedPartOfAWidgetIsNotHit) {
    front_panel->clipping = UIClipping::SoftClip;
    front_panel->baseClipRegion = {0, 0, 100, 100};
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(20, 20)), front->gameObject());
    // The point lies within the front widget but outside the clip region, which reaches only 50
    // units from the centre. The hidden part must let the touch through.
    EXPECT_EQ(ui.ui_camera->Raycast(UITestScene::ScreenOf(80, 80)), back->gameObject());
}

TEST_F(HitTestTest, PressDragReleaseOrder) {
    std::vector<std::string> log;
    auto* trigger = front->gameObject()->AddComponent<UIEventTrigger>();
    trigger->onPress.Add([&] { log.push_back("press"); });
    trigger->onRelease.Add([&] { log.push_back("release"); });
    trigger->onClick.Add([&] { log.push_back("click"); });
    trigger->onDragStart.Add([&] { log.push_back("dragstart"); });
    trigger->onDrag.Add([&](Vector2 d) { log.push_back("drag " + std::to_string(static_cast<int>(d.x))); });
    trigger->onDragEnd.Add([&] { log.push_back("dragend"); });
    Vector2 p = UITestScene::ScreenOf(0, 0);
    ui.ui_camera->ProcessTouch(1, TouchPhase::Began, p);
    ui.ui_camera->ProcessTouch(1, TouchPhase::Moved, p + Vector2{4, 0});  // under the threshold
    ui.ui_camera->ProcessTouch(1, TouchPhase::Moved, p + Vector2{30, 0});
    ui.ui_camera->ProcessTouch(1, TouchPhase::Ended, p + Vector2{30, 0});
    // The first move of 4 starts no drag. The next reports 30 - 4 = 26, the step since the last
    // move and not the distance from the press. The drag ends before the release is sent.
    EXPECT_EQ(log, (std::vector<std::string>{"press", "dragstart", "drag 26", "dragend", "release"}));
    EXPECT_TRUE(clicks.empty());  // a drag never clicks
}

TEST_F(HitTestTest, ReleaseElsewhereDoesNotClick) {
    // Pressed on the front button, released over the back one (dragged past the threshold on the way).
    ui.ui_camera->ProcessTouch(1, TouchPhase::Began, UITestScene::ScreenOf(0, 0));
    // A click needs press and release on the same object, so neither button gets one here.
    ui.ui_camera->ProcessTouch(1, TouchPhase::Ended, UITestScene::ScreenOf(150, 150));
    // A cancelled touch never clicks.
    ui.ui_camera->ProcessTouch(2, TouchPhase::Began, UITestScene::ScreenOf(0, 0));
    ui.ui_camera->ProcessTouch(2, TouchPhase::Canceled, UITestScene::ScreenOf(0, 0));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTestTest, AnyPressDownHookRunsForEnabledButtonsOnly) {
    int sounds = 0;
    // The hook list is static and shared by all buttons. The handler refers to a local variable,
    // so it must be removed before the test returns.
    auto key = UIButton::onAnyPressDown().Add([&](UIButton*) { ++sounds; });
    ui.ui_camera->ProcessTouch(1, TouchPhase::Began, UITestScene::ScreenOf(0, 0));
    EXPECT_EQ(sounds, 1);
    ui.ui_camera->ProcessTouch(1, TouchPhase::Ended, UITestScene::ScreenOf(0, 0));
    EXPECT_EQ(sounds, 1);  // press-down only
    UIButton::onAnyPressDown().Remove(key);
}

TEST_F(HitTestTest, DestroyingTheTouchedObjectDuringAPressIsSafe) {
    front_button->onPress.Add([this](bool down) {
        // The object disappears in the middle of its own press event, together with its button.
        // The camera must not use it for the rest of the press or at the release, and the button
        // behind must not get the click.
        if (down)
            Object::DestroyImmediate(front->gameObject());
    });
    ui.ui_camera->ProcessTouch(1, TouchPhase::Began, UITestScene::ScreenOf(0, 0));
    ui.ui_camera->ProcessTouch(1, TouchPhase::Ended, UITestScene::ScreenOf(0, 0));
    EXPECT_TRUE(clicks.empty());
}

}  // namespace

namespace {

TEST(UIInputTest, MouseHoverMovesBetweenObjects) {
    UITestScene ui;
    UIWidget* a = ui.MakeWidget("A", nullptr, 100, 100, 0, true);
    UIWidget* b = ui.MakeWidget("B", nullptr, 100, 100, 0, true);
    b->transform()->set_localPosition({200, 0, 0});
    auto* button = a->gameObject()->AddComponent<UIButton>();
    // Touch id 0 is the mouse. Unlike a finger it stays over the object after the release, which
    // is why the button ends in Hover and not in Normal.
    ui.ui_camera->ProcessTouch(0, TouchPhase::Began, UITestScene::ScreenOf(0, 0));
    ui.ui_camera->ProcessTouch(0, TouchPhase::Ended, UITestScene::ScreenOf(0, 0));
    EXPECT_EQ(UICamera::hoveredObject(), a->gameObject());  // the mouse keeps hovering after a click
    EXPECT_EQ(button->state(), UIButton::State::Hover);
    // Hover follows the pointer's position even without a Moved event in between: the old button
    // is left before the new object is pressed.
    ui.ui_camera->ProcessTouch(0, TouchPhase::Began, UITestScene::ScreenOf(200, 0));
    EXPECT_EQ(UICamera::hoveredObject(), b->gameObject());
    EXPECT_EQ(button->state(), UIButton::State::Normal);
    ui.ui_camera->ProcessTouch(0, TouchPhase::Ended, UITestScene::ScreenOf(200, 0));
}

TEST(UIInputTest, SliderFollowsTheTouch) {
    UITestScene ui;
    UIWidget* track = ui.MakeWidget("Track", nullptr, 400, 40, 0, true);
    auto* slider = track->gameObject()->AddComponent<UISlider>();
    slider->set_value(0.0f);
    ui.ui_camera->ProcessTouch(1, TouchPhase::Began, UITestScene::ScreenOf(100, 0));
    // The track runs from -200 to 200, so x = 100 gives (100 + 200) / 400 = 0.75, and x = -100
    // gives 0.25.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    ui.ui_camera->ProcessTouch(1, TouchPhase::Moved, UITestScene::ScreenOf(-100, 0));
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    // The touch is now far off the track but still belongs to the slider it was pressed on, and
    // the value is clamped to 0.
    ui.ui_camera->ProcessTouch(1, TouchPhase::Moved, UITestScene::ScreenOf(-900, 0));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    ui.ui_camera->ProcessTouch(1, TouchPhase::Ended, UITestScene::ScreenOf(-900, 0));
}

}  // namespace

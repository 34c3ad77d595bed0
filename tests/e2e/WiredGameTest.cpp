// Boots the whole game through the harness, as a player's run would, and checks that every unit the
// scene wires in is present and acts.
#include <gtest/gtest.h>

#include <vector>

#include "app/framework/input/InputManager.h"
#include "app/gui/GUIManager.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/CoinDropButton.h"
#include "machine/plow/Plow.h"
#include "tests/support/GameHarness.h"

namespace {

class WiredGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
    }

    GameHarness game;
};

TEST_F(WiredGameTest, CamerasAndUIRootAreInTheScene) {
    engine::Camera* main = GUIManager::MainCamera();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(engine::Camera::main(), main);
    EXPECT_FALSE(main->orthographic);
    // The GUI manager gave it the field of view of a 540 x 960 screen.
    EXPECT_FLOAT_EQ(main->fieldOfView, GUIManager::FIELD_OF_VIEW);
    EXPECT_EQ(main->cullingMask & (1u << engine::UIRoot::kLayer), 0u);

    ASSERT_NE(GUIManager::UIRoot(), nullptr);
    engine::UICamera* ui = GUIManager::UiCamera();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->cachedCamera(), nullptr);
    EXPECT_GT(ui->cachedCamera()->depth, main->depth);
    // Every page and dialog lies on the UI layer, where the UI camera looks.
    for (const auto& popup : GUIManager::Instance()->allPopups)
        EXPECT_EQ(popup->gameObject()->layer(), engine::UIRoot::kLayer) << popup->gameObject()->name();

    // World and UI positions convert through the two cameras: the middle of the screen is the UI's
    // origin.
    const engine::Vector3 centre = main->ScreenToWorldPoint({270.0f, 480.0f, 5.0f});
    const engine::Vector3 ui_point = GUIManager::Instance()->WordToUiPosition(centre);
    EXPECT_NEAR(ui_point.x, 0.0f, 0.5f);
    EXPECT_NEAR(ui_point.y, 0.0f, 0.5f);
}

TEST_F(WiredGameTest, ATapOnTheMachineReachesTheTouchPipeline) {
    InputManager* input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(game.engine().scene().Find(InputManager::INPUT_MANAGER_NAME), input->gameObject());
    // Touches pass through the coins on the field.
    EXPECT_NE(input->IgnoredLayerMask() & (1u << 9), 0u);

    std::vector<engine::GameObject*> touched;
    InputManager::add_OnTouchResultEvent(nullptr, [&](const std::vector<TouchResult>& list) {
        for (const TouchResult& result : list)
            if (result.Phase() == TouchPhase::Began)
                touched.push_back(result.TouchedObject());
    });
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    // The drop zone over the back of the field takes the player's taps.
    ASSERT_FALSE(machine->coinDropButtons.empty());
    CoinDropButton* zone = machine->coinDropButtons.front().get();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(game.TapWorldPoint({0.0f, tolvane::kDropStripY, 0.5f}));
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], zone->gameObject());
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "rewards/chests/RewardItem.h"
#include "tests/support/GameHarness.h"

namespace {

/// The running game drawn through OpenGL with the interface's 3D models on show; each picture is
/// written as a PNG to look at.
class RewardModelsRender : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Options options;
        options.hidden = true;
        options.vsync = false;
        window = engine::Window::Create(options);
        if (!window)
            GTEST_SKIP() << "no display or no OpenGL 3.3";
        engine::Screen::SetSize(540, 960);
        game = std::make_unique<GameHarness>();
        game->options().window = window.get();
        game->Start();
        game->RunUntilLoaded();
        if (!render()->draws())
            GTEST_SKIP() << "no drawing back end";
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game->RunSeconds(1.0);
        }
    }
    void TearDown() override {
        game.reset();
        window.reset();
    }
    engine::RenderSystem* render() { return game->engine().GetSystem<engine::RenderSystem>(); }
    void Shoot(const std::string& name) {
        render()->RequestScreenshot(name);
        game->Frame();
        ASSERT_FALSE(render()->lastCapture().empty());
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> game;
};

TEST_F(RewardModelsRender, TheLevelUpDialogShowsItsChestRewardsModel) {
    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    ASSERT_NE(dialog, nullptr);
    RowPtr<LevelData> row;
    for (const auto& level : DataManager::levelDataList)
        if (level && level->level_min <= 6)
            row = level;
    ASSERT_NE(row, nullptr);
    dialog->Show(row, 6);
    game->RunSeconds(1.0);
    auto* item = dialog->rewardItem.get()->GetComponent<RewardItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsActuted());
    ASSERT_NE(item->CoinObject(), nullptr) << "the level's chest holds coins: their model shows";
    const engine::GameObject* giant = item->giantCoinLocation.get()->gameObject();
    const engine::GameObject* normal = item->normalCoinLocation.get()->gameObject();
    const engine::GameObject* anchor = giant->children().empty() ? normal : giant;
    ASSERT_FALSE(anchor->children().empty());
    engine::Camera* models = GUIManager::ModelCamera();
    ASSERT_NE(models, nullptr);
    const engine::Transform* model = anchor->children().front()->transform();
    EXPECT_EQ(model->gameObject()->layer(), GUIManager::MODEL_LAYER);
    const engine::Vector3 screen = models->WorldToScreenPoint(model->position());
    EXPECT_GT(screen.z, models->nearClipPlane);
    EXPECT_GT(screen.x, 0.0f);
    EXPECT_LT(screen.x, 540.0f);
    Shoot("levelup_reward.png");
    dialog->HideGUIPopup(nullptr);
    game->RunSeconds(1.0);
    EXPECT_FALSE(item->IsActuted()) << "the model goes back when the dialog has hidden";
}

}  // namespace

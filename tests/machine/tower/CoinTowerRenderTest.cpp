#include <gtest/gtest.h>

#include <memory>

#include "data/progression/Progression.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "hud/page/PopupNumber.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"
#include "machine/tower/CoinTowerCreator.h"
#include "machine/tower/CoinTowerDoor.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Color;
using engine::Vector3;
using State = CoinTowerCreator::CoinTowerState;

bool LooksGold(Color c) {
    return c.r > 0.45f && c.r > c.b + 0.25f && c.g > c.b + 0.1f;
}

/// The whole game drawn through OpenGL while a coin tower rises, stands and pays; each step is
/// written as a PNG (coin_tower_*.png) to look at.
class CoinTowerRender : public ::testing::Test {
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
    }
    void TearDown() override {
        game.reset();
        window.reset();
    }
    engine::RenderSystem* render() { return game->engine().GetSystem<engine::RenderSystem>(); }
    Color PixelOf(const Vector3& world) {
        auto screen = game->ScreenPointOf(world);
        return screen ? render()->ReadPixel(static_cast<int>(screen->x), static_cast<int>(screen->y))
                      : Color{};
    }
    void Shoot(const std::string& name) {
        render()->RequestScreenshot(name);
        game->Frame();
        ASSERT_FALSE(render()->lastCapture().empty());
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> game;
};

TEST_F(CoinTowerRender, TheTowerRisesThroughItsDoorStandsGoldAndPaysWithANumber) {
    CoinTowerCreator* creator = CoinTowerCreator::Instance();
    ASSERT_NE(creator, nullptr);
    Progression::Instance()->set_CurrentLevel(20);
    // The loaded pile lies at the brink: the coins the rising tower pushes off it bring level-ups,
    // collected here without their dialog, which would cover the tower.
    Progression::Instance()->SetLevelUpDialog(nullptr);
    ASSERT_TRUE(creator->DisplayCoinTower());
    game->RunSeconds(1.2);
    Shoot("coin_tower_rising.png");
    game->RunSeconds(3.5);
    ASSERT_EQ(creator->CurrentState(), State::Intact);
    Shoot("coin_tower_standing.png");
    // The column of coins stands over the door: its top coins show gold.
    int gold = 0;
    for (size_t i = 95; i < 100; ++i)
        gold += LooksGold(PixelOf(creator->CoinList()[i].get()->transform()->position() +
                                  Vector3{0.0f, CoinTowerCreator::COIN_HEIGHT * 0.5f, 0.0f}));
    EXPECT_GE(gold, 3);

    creator->CurrentTowerObject()->transform()->set_position({0.0f, CoinTowerCreator::FINAL_Y_OFFSET, -1.7f});
    for (int i = 0; i < 240 && creator->CurrentState() != State::Collapse; ++i)
        game->Frame();
    ASSERT_EQ(creator->CurrentState(), State::Collapse);
    game->RunSeconds(0.4);
    Shoot("coin_tower_collapse.png");
    for (int i = 0; i < 120 && creator->CurrentState() == State::Collapse; ++i)
        game->Frame();
    game->RunSeconds(0.3);
    bool floating = false;
    for (const PopupNumber* number : game->engine().scene().FindObjectsOfType<PopupNumber>())
        floating = floating || number->IsFloating();
    EXPECT_TRUE(floating) << "the payout's number rises over the machine";
    Shoot("coin_tower_payout.png");
}

}  // namespace

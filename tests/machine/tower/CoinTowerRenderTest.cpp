#include <gtest/gtest.h>

#include <memory>

#include "data/progression/Progression.h"
#include "hud/page/PopupNumber.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemStorage.h"
#include "machine/tower/CoinTowerCreator.h"
#include "machine/tower/CoinTowerDoor.h"
#include "tests/support/GameRender.h"

namespace {

using engine::Color;
using engine::Vector3;
using render_test::LooksGold;
using State = CoinTowerCreator::CoinTowerState;

/// The whole game drawn through OpenGL while a coin tower rises, stands and pays; each step is
/// written as a PNG (coin_tower_*.png) to look at.
class CoinTowerRender : public ::testing::Test, protected render_test::GameRender {
protected:
    void SetUp() override {
        if (!Open())
            GTEST_SKIP() << SkipReason();
    }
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

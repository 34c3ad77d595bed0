// The machine's feedback drawn through OpenGL (a virtual display in CI): coins paying out over the
// front edge, a coin lost in a gutter, a giant coin's impact and a level's reward coins coming in.
// Each moment is kept as a PNG beside the test binary for a person to look at, and each must light up
// the screen around where it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "data/progression/Progression.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "machine/core/LevelRewardCoinDropper.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/EarthquakeSystem.h"
#include "tests/support/GameRender.h"
#include "tests/support/MachineGame.h"

namespace {

/// Pixels of light (sparks, flashes) in a square of `half` pixels around the screen point of `world`.
int LitPixelsNear(const engine::FrameImage& image, const engine::Vector3& world, int half) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || image.empty())
        return 0;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    int lit = 0;
    for (int y = static_cast<int>(screen.y) - half; y <= static_cast<int>(screen.y) + half; ++y)
        for (int x = static_cast<int>(screen.x) - half; x <= static_cast<int>(screen.x) + half; ++x) {
            const engine::Color c = image.At(x, y);
            if (c.r + c.g + c.b > 2.4f)
                ++lit;
        }
    return lit;
}

class FeedbackLooks : public ::testing::Test {
protected:
    void SetUp() override {
        if (!view.Open())
            GTEST_SKIP() << view.SkipReason();
        game.Start();
        if (!view.DrawInto(game.engine()))
            GTEST_SKIP() << view.SkipReason();
        render = view.render();
        game.RunSeconds(2.0);  // the starting board settles
    }
    void TearDown() override { game.Shutdown(); }

    /// Draws the next frame, keeps it as `name` and answers its lit pixels around `world`.
    int Shot(const std::string& name, const engine::Vector3& world, int half) {
        render->RequestCapture();
        render->RequestScreenshot(name);
        game.Frame();
        return LitPixelsNear(render->lastCapture(), world, half);
    }
    Coin* Spawn(const std::string& group, const engine::Vector3& at, bool on_edge = false) {
        Coin* coin_template = game.machine()->get_coin_template_from_type(group, "");
        const engine::Quaternion pose =
            on_edge ? engine::Quaternion::Euler(0.0f, 0.0f, 90.0f) : engine::Quaternion::identity();
        return coin_template
                   ? Coin::spawn(coin_template->gameObject(), at, pose, CoinSpawnType::Normal, false)
                   : nullptr;
    }

    render_test::OffscreenView view;
    engine::RenderSystem* render = nullptr;
    MachineGame game;
};

TEST_F(FeedbackLooks, APayoutSparklesAlongTheFrontEdge) {
    const engine::Vector3 lip{0.0f, 0.05f, -2.4f};
    game.RunSeconds(1.0);  // any sparkle of the settling board is over
    const int before = Shot("feedback_payout_before.png", lip, 120);
    for (float x : {-0.6f, -0.2f, 0.2f, 0.6f})
        ASSERT_NE(Spawn("Basic", {x, 0.05f, -2.55f}), nullptr);
    game.RunFrames(20);
    const int during = Shot("feedback_payout.png", lip, 120);
    EXPECT_GT(during, before + 40) << before << " lit pixels before, " << during << " during";
}

TEST_F(FeedbackLooks, ALostCoinSplashesInTheGutter) {
    const engine::Vector3 mouth{1.05f, 0.1f, -1.9f};  // the open stretch in front of the guides
    const int before = Shot("feedback_gutter_before.png", mouth, 60);
    ASSERT_NE(Spawn("Blue", {1.15f, 0.1f, -1.9f}, true), nullptr);
    game.RunFrames(14);
    const int during = Shot("feedback_gutter.png", mouth, 60);
    EXPECT_GT(during, before + 15) << before << " lit pixels before, " << during << " during";
}

TEST_F(FeedbackLooks, TheGiantCoinFallsInAndHitsTheBoard) {
    CoinEffectDropGiant::Instance()->apply_immediately();
    game.RunSeconds(1.1);  // the drop's wait, then the coin is in the air
    Shot("feedback_giant_falling.png", {0.0f, 1.0f, 0.3f}, 80);
    int frame = 0;
    while (!EarthquakeSystem::InProgress() && frame++ < 300)
        game.Frame();
    ASSERT_TRUE(EarthquakeSystem::InProgress()) << "the giant coin landed";
    engine::Vector3 at{0.0f, 0.1f, 0.3f};
    for (Coin* coin : game.Coins())
        if (coin->CoinType() == "Giant")
            at = coin->transform()->position();
    int brightest = 0;
    for (int i = 0; i < 4; ++i)
        brightest = std::max(brightest, Shot("feedback_giant_" + std::to_string(i) + ".png", at, 100));
    game.RunSeconds(2.0);
    const int after = Shot("feedback_giant_after.png", at, 100);
    EXPECT_GT(brightest, after + 100) << brightest << " lit pixels at the impact, " << after << " after";
}

TEST_F(FeedbackLooks, LevelRewardCoinsComeInWithAFountainOfLight) {
    const engine::Vector3 spot{-0.3f, 0.3f, 0.4f};
    const int before = Shot("feedback_levelup_before.png", spot, 80);
    for (int i = 0; i < 3; ++i)
        LevelRewardCoinDropper::Drop(*game.machine(), "1005");
    game.RunSeconds(0.35);
    const int during = Shot("feedback_levelup.png", spot, 80);
    EXPECT_GT(during, before + 60) << before << " lit pixels before, " << during << " during";
}

// The whole game as a player meets a level-up: the dialog over the machine, its collect button, and
// the level's reward coins coming in with the level-up effect and its sound.
TEST(FeedbackLooksInPlay, ALevelUpCollectedDropsItsCoinsWithTheLevelUpEffect) {
    render_test::GameRender view;
    if (!view.Open())
        GTEST_SKIP() << view.SkipReason();
    GameHarness& game = *view.game;
    engine::RenderSystem* render = view.render();
    Progression* progression = Progression::Instance();
    ASSERT_NE(progression, nullptr);
    const int level = progression->CurrentLevel();
    progression->add_xp(progression->NextLevelXPRequirement(), false);
    LevelUpDialog* dialog = nullptr;
    for (int i = 0; i < 200 && !dialog; ++i) {
        game.Frame();
        for (LevelUpDialog* shown : game.engine().scene().FindObjectsOfType<LevelUpDialog>())
            if (shown->IsLevelUpDialogActive())
                dialog = shown;
    }
    game.RunSeconds(1.0);  // its show animation
    ASSERT_NE(dialog, nullptr) << "the level-up dialog shows";
    EXPECT_GT(progression->CurrentLevel(), level);
    render->RequestScreenshot("feedback_levelup_dialog.png");
    game.Frame();

    engine::AudioSource* chime = nullptr;
    for (engine::AudioSource* source : game.engine().scene().FindObjectsOfType<engine::AudioSource>())
        if (source->gameObject()->name() == "LevelUpAudio")
            chime = source;
    ASSERT_NE(chime, nullptr);
    dialog->OnCollectButtonClick();
    bool chimed = false;
    int brightest = 0;
    for (int i = 0; i < 60; ++i) {
        chimed = chimed || chime->isPlaying();
        render->RequestCapture();
        if (i == 30)
            render->RequestScreenshot("feedback_levelup_collected.png");
        game.Frame();
        brightest = std::max(brightest, LitPixelsNear(render->lastCapture(), {-0.3f, 0.4f, 0.4f}, 80));
    }
    EXPECT_TRUE(chimed) << "the reward coins came in with the level-up sound";
    game.RunSeconds(3.0);
    render->RequestCapture();
    game.Frame();
    const int after = LitPixelsNear(render->lastCapture(), {-0.3f, 0.4f, 0.4f}, 80);
    EXPECT_GT(brightest, after + 60) << brightest << " lit pixels as the coins came in, " << after
                                     << " after";
}

}  // namespace

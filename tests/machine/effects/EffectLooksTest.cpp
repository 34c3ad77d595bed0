// The coin effects on the running game drawn through OpenGL (a virtual display in CI): a shower in
// the air, a wave falling and settled, a gift landing and the field after a silver burst, each kept as
// a PNG beside the test binary; then the jackpot sequence, which runs them together.
#include <gtest/gtest.h>

#include <string>

#include "data/progression/Progression.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "machine/effects/CoinBurstEffectSilver.h"
#include "machine/effects/CoinEffectGift.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/effects/CoinEffectWave.h"
#include "machine/effects/ItemBurst.h"
#include "rewards/boosts/BoostManager.h"
#include "tests/support/MachineGame.h"

namespace {

int CoinsSpawnedAs(MachineGame& game, CoinSpawnType type) {
    int count = 0;
    for (const Coin* coin : game.Coins())
        count += coin->SpawnType() == type ? 1 : 0;
    return count;
}

int CoinsOfKind(MachineGame& game, const std::string& kind) {
    int count = 0;
    for (const Coin* coin : game.Coins())
        count += coin->CoinType() == kind ? 1 : 0;
    return count;
}

TEST(EffectLooks, EachCoinEffectOnTheField) {
    engine::Window::Options options;
    options.width = 540;
    options.height = 960;
    options.hidden = true;
    options.vsync = false;
    std::unique_ptr<engine::Window> window = engine::Window::Create(options);
    if (!window)
        GTEST_SKIP() << "no display";
    engine::Screen::SetSize(options.width, options.height);
    MachineGame game;
    game.Start();
    game.RunSeconds(2.0);  // the starting board settles before anything is drawn
    auto* render = game.engine().AddSystem<engine::RenderSystem>(window.get());
    if (!render->draws())
        GTEST_SKIP() << "no GL";
    auto shoot = [&](const std::string& name) {
        render->RequestScreenshot(name);
        game.Frame();
        EXPECT_FALSE(render->lastCapture().empty()) << name;
    };

    CoinEffectShower::Instance()->apply(16);
    game.RunSeconds(0.9);
    shoot("effect_shower.png");
    EXPECT_GT(CoinsSpawnedAs(game, CoinSpawnType::ShowerEffect), 6);
    game.RunSeconds(2.0);
    shoot("effect_shower_after.png");

    CoinEffectWave::Instance()->activate();
    game.RunSeconds(0.25);
    shoot("effect_wave.png");
    game.RunSeconds(2.0);
    shoot("effect_wave_after.png");

    CoinEffectGift::Instance()->apply();
    game.RunSeconds(0.3);
    shoot("effect_gift.png");
    EXPECT_EQ(CoinsSpawnedAs(game, CoinSpawnType::GiftEffect), 4);
    game.RunSeconds(2.0);
    shoot("effect_gift_after.png");

    Progression::Instance()->enableUpgradeDebug = false;
    ItemBurst::Instance()->apply(*CoinBurstEffectSilver::Instance());
    game.RunSeconds(1.5);
    shoot("effect_silver_burst_after.png");
    EXPECT_GE(CoinsSpawnedAs(game, CoinSpawnType::BurstEffect), 5);

    // The jackpot: the walls rise and a shower falls at once, then three giant coins a second apart,
    // then a wave.
    bool done = false;
    ASSERT_TRUE(
        BoostManager::StartInstantBoost(BoostType::InstantBoostJackpotSequence, 1.0f, [&] { done = true; }));
    const int giants_before = CoinsOfKind(game, "Giant");
    game.RunSeconds(1.0);
    shoot("effect_jackpot_shower.png");
    game.RunSeconds(3.0);
    shoot("effect_jackpot_giants.png");
    EXPECT_GE(CoinsOfKind(game, "Giant") - giants_before, 2);
    game.RunSeconds(1.2);
    shoot("effect_jackpot_wave.png");
    game.RunSeconds(2.0);
    shoot("effect_jackpot_after.png");
    EXPECT_TRUE(done) << "the sequence ended and the boost let its command go";
    game.Shutdown();
}

}  // namespace

// The coin effects on the running game drawn through OpenGL (a virtual display in CI): a shower in
// the air, a wave falling and settled, a gift landing and the field after a silver burst, each kept as
// a PNG beside the test binary; then the jackpot sequence, which runs them together.
#include <gtest/gtest.h>

#include <string>

#include "data/progression/Progression.h"
#include "machine/effects/CoinBurstEffectSilver.h"
#include "machine/effects/CoinEffectGift.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/effects/CoinEffectWave.h"
#include "machine/effects/ItemBurst.h"
#include "rewards/boosts/BoostManager.h"
#include "tests/support/MachineGame.h"
#include "tests/support/OffscreenView.h"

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
    render_test::OffscreenView view;
    if (!view.Open())
        GTEST_SKIP() << view.SkipReason();
    MachineGame game;
    game.Start();
    game.RunSeconds(2.0);  // the starting board settles before anything is drawn
    if (!view.DrawInto(game.engine()))
        GTEST_SKIP() << view.SkipReason();
    engine::RenderSystem* render = view.render();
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

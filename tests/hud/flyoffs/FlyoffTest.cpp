/*
 * Runs fly-offs and collect bursts in the booted game and checks that each is accounted for from
 * request to landing. A request to FlyoffManager sends fly-offs to a counter, which is held
 * meanwhile, and they return to a pool when they land. CollectResourcesManager spreads icons out,
 * calls back, and then lets them finish. Both need frames to pass, so the tests alternate requests
 * with RunSeconds. The limits are plain fields that a test sets before its first request, and the
 * last tests of each manager start from the game's own events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/ui/UILabel.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/flyoffs/FlyoffManager.h"
#include "hud/page/MainPage.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/tower/CoinTowerCreator.h"
#include "tests/support/GameHarness.h"

namespace {

/// Fly-offs and collect animations in the running game, with the scene's own templates and counters.
class Flyoffs : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        // The dialog is closed only if the scene has one and it is open, and it then gets a second
        // to leave, so that it cannot disturb the counts.
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
        flyoffs = FlyoffManager::Instance();
        collect = CollectResourcesManager::Instance();
        page = GUIManager::MainPage();
        ASSERT_NE(flyoffs, nullptr);
        ASSERT_NE(collect, nullptr);
        ASSERT_NE(page, nullptr);
        coins = page->WidgetPrimary();
        ASSERT_NE(coins, nullptr);
        // Let the machine's own payouts of the first seconds land first.
        game.RunSeconds(3.0);
        start = engine::Vector3{0, 0, 0};
    }
    ResourceID CoinFlyoff() const { return flyoffs->FlyOffPrimaryCurrency(); }
    /// The count in flight equals the fly-offs in the active lists, and never goes below 0.
    void ExpectAccountingHolds() {
        // Adds up the active lists of coins, premium currency and XP. The manager keeps its count
        // apart from these lists, so a fly-off counted twice or never released makes the two
        // differ.
        int listed = 0;
        for (const ResourceID& id :
             {flyoffs->FlyOffPrimaryCurrency(),
              flyoffs->FlyoffResourceOf(PlayerResourceType::PremiumCurrency), flyoffs->FlyOffXP()})
            listed += flyoffs->ActiveCount(id);
        EXPECT_GE(flyoffs->NumActiveFlyoffs(), 0);
        EXPECT_EQ(flyoffs->NumActiveFlyoffs(), listed);
    }
    // Returns all the coin fly-offs active after the request, those of earlier requests included,
    // and not the number just added.
    int Fly(int amount, float delay = 0.0f) {
        flyoffs->ShowResourceFlyOffs(PlayerResourceType::PrimaryCurrency, amount, coins, delay, start, true,
                                     false, false);
        return flyoffs->ActiveCount(CoinFlyoff());
    }

    GameHarness game;
    FlyoffManager* flyoffs = nullptr;
    CollectResourcesManager* collect = nullptr;
    MainPage* page = nullptr;
    WidgetPlayerResource* coins = nullptr;
    BezierPath::Anchor start;
};

TEST_F(Flyoffs, ARequestFliesAtMostItsCapAndTheInFlightBudgetLeavesAtLeastOne) {
    ASSERT_EQ(flyoffs->NumActiveFlyoffs(), 0);
    // The limits are kept apart: 10 bounds a single request, 12 the fly-offs in flight, and the
    // global limit of 100 is too high to play a part here.
    flyoffs->m_count_max = 10;
    flyoffs->m_total_resource_max = 12;
    flyoffs->m_global_max = 100;
    struct Step {
        int amount;
        int in_flight_after;
    };
    // 3 of 3; then 500 with 3 in flight: 12 - 3 = 9; then 500 with 12 in flight: still 1; and again.
    for (const Step& step : {Step{3, 3}, Step{500, 12}, Step{500, 13}, Step{500, 14}}) {
        EXPECT_EQ(Fly(step.amount), step.in_flight_after) << step.amount;
        ExpectAccountingHolds();
    }
    game.RunSeconds(4.0);
    EXPECT_EQ(flyoffs->NumActiveFlyoffs(), 0);
    // The 14 of this test must be back in the pool, which may hold more that were there before;
    // hence at least, not exactly.
    EXPECT_GE(flyoffs->PoolCount(CoinFlyoff()), 14);  // every fly-off is back in its pool
    ExpectAccountingHolds();
}

TEST_F(Flyoffs, AtTheGlobalCapTheOldestRestartsAndTheEarlierRequestStillCompletes) {
    flyoffs->m_count_max = 10;
    flyoffs->m_total_resource_max = 100;
    // The other two limits are set well above 4, so the global one alone decides what happens to
    // the second request.
    flyoffs->m_global_max = 4;
    Fly(4);
    ASSERT_EQ(flyoffs->NumActiveFlyoffs(), 4);
    const int created = flyoffs->CreatedCount();
    EXPECT_TRUE(coins->IsPaused());
    // Another counter's request at the cap: the same four fly again, none is made and the count stays.
    WidgetPlayerResource* cash = page->WidgetPremium();
    // The coin fly-off is asked for with the cash counter as its target, so both requests compete
    // for the same four objects while each holds a different counter.
    flyoffs->show_resource_flyoffs(CoinFlyoff(), 4, cash, 0.0f, start, false, false, false);
    EXPECT_EQ(flyoffs->NumActiveFlyoffs(), 4);
    EXPECT_EQ(flyoffs->CreatedCount(), created);
    // The first request was completed when its fly-offs were taken: its counter is no longer held.
    EXPECT_FALSE(coins->IsPaused());
    game.RunSeconds(3.0);
    // Four fly-offs have flown for two requests. The count must still end at 0, as it would not if
    // a reused one were counted at both its starts.
    EXPECT_EQ(flyoffs->NumActiveFlyoffs(), 0);
    EXPECT_FALSE(cash->IsPaused());
    ExpectAccountingHolds();
}

TEST_F(Flyoffs, RegisteringAFlyoffWhileOthersFlyLeavesTheCountAlone) {
    Fly(3);
    const int in_flight = flyoffs->NumActiveFlyoffs();
    const int pooled = flyoffs->PoolCount(CoinFlyoff());
    // Registering makes one more fly-off for the pool only. The pool grows by one and the number
    // in flight stays at 3.
    flyoffs->register_flyoff(CoinFlyoff());
    EXPECT_EQ(flyoffs->NumActiveFlyoffs(), in_flight);
    EXPECT_EQ(flyoffs->PoolCount(CoinFlyoff()), pooled + 1);
    game.RunSeconds(3.0);
    EXPECT_EQ(flyoffs->NumActiveFlyoffs(), 0);
    ExpectAccountingHolds();
}

TEST_F(Flyoffs, TheFirstFlyoffWaitsTheDelayItWasGiven) {
    flyoffs->m_global_max = 100;
    Fly(3);
    std::vector<float> delays;
    // The fly-offs are found in no promised order, and those resting in the pool are found as
    // well. So only the playing ones are taken, and their delays are sorted before they are
    // compared.
    for (FlyoffBase* f : game.engine().scene().FindObjectsOfType<FlyoffBase>())
        if (f->Playing())
            delays.push_back(f->m_options.ShowDelay);
    ASSERT_EQ(delays.size(), 3u);
    std::sort(delays.begin(), delays.end());
    EXPECT_NEAR(delays[0], 0.0f, 1e-3f);
    EXPECT_GT(delays[0], 0.0f);  // a show delay of 0 would take the template's
    EXPECT_NEAR(delays[1], flyoffs->SpawnDelay(), 1e-4f);
}

TEST_F(Flyoffs, TheCounterShowsTheWalletAndTheFullGainOnceTheFlyoffsLand) {
    // The wallet is raised first and the fly-offs only present the gain. The counter is held
    // meanwhile, so its label is compared with the wallet after it has been let go.
    PlayerStats::AddAmount(PlayerResourceType::PrimaryCurrency, 500, PlayerResourceChangeType::Debug);
    const float duration = flyoffs->ShowResourceFlyOffs(PlayerResourceType::PrimaryCurrency, 500, coins, 0.2f,
                                                        start, true, false, false);
    EXPECT_GT(duration, 0.0f);
    EXPECT_TRUE(coins->IsPaused());
    // The wait is the returned duration, the 0.2 seconds of delay given to the request, and 0.3 to
    // spare.
    game.RunSeconds(duration + 0.2 + 0.3);
    EXPECT_EQ(flyoffs->flyoffText.get()->text(), "+500");
    game.RunSeconds(4.0);
    EXPECT_FALSE(coins->IsPaused());
    EXPECT_EQ(flyoffs->NumActiveFlyoffs(), 0);
    EXPECT_EQ(coins->m_label.get()->text(),
              std::to_string(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency)));
    EXPECT_EQ(FlyoffManager::SignedAmountText(-5), "-5");
    // Without a counter there is nowhere to fly to, and the call answers -1 in place of a
    // duration.
    EXPECT_EQ(flyoffs->ShowResourceFlyOffs(PlayerResourceType::PrimaryCurrency, 5, nullptr, 0, start, true,
                                           false, false),
              -1.0f);
}

TEST_F(Flyoffs, TheTowersPayoutAndTheFrontEdgeFlyToTheCoinCounter) {
    // The game has run for some seconds and may have landed fly-offs already, so the total is
    // compared with its value from before the event.
    const int landed = flyoffs->LandedCount();
    CoinTowerCreator::on_coin_tower_collected_event.Raise(40);
    EXPECT_GT(flyoffs->ActiveCount(CoinFlyoff()), 0);
    game.RunSeconds(3.0);
    EXPECT_GT(flyoffs->LandedCount(), landed);
    const auto field = game.engine().scene().FindObjectsOfType<Coin>();
    ASSERT_FALSE(field.empty());
    // The event needs a real coin of the field. Its amount of 2 gives exactly two active fly-offs,
    // which also shows that those of the tower have all landed.
    CoinManager::on_coin_collected_event.Raise(field.front(), 2, false);
    EXPECT_EQ(flyoffs->ActiveCount(CoinFlyoff()), 2);
}

TEST_F(Flyoffs, ACollectSpreadsItsIconsAndCallsBackWhenTheyFlyInWhateverTheTimeScale) {
    // Game time runs at a quarter of its speed. The waits below are not stretched to match, so a
    // burst that followed the time scale would call back far too late.
    engine::Time::set_timeScale(0.25f);
    struct Case {
        PlayerResourceType type;
        int amount;
        int icons;
    };
    // Coins give one icon each up to 20, so 500 gives 20, while premium currency gives 10 icons
    // for an amount of only 2.
    for (const Case& c :
         {Case{PlayerResourceType::PrimaryCurrency, 1, 1}, Case{PlayerResourceType::PrimaryCurrency, 5, 5},
          Case{PlayerResourceType::PrimaryCurrency, 500, 20},
          Case{PlayerResourceType::PremiumCurrency, 2, 10}}) {
        bool called = false;
        collect->CollectResources(
            c.type, c.amount, {0, 0, 0}, {100, 500, 0}, coins, true, [&] { called = true; }, 31);
        EXPECT_EQ(collect->IconsInFlight(), c.icons) << c.amount;
        // The callback is due after the spread duration plus one delay for each icon. The test
        // looks 0.15 seconds before that moment and again 0.15 after it, which leaves a narrow
        // window for it to fall in.
        const double spread = collect->spreadOutDuration + collect->spreadOutDelay * c.icons;
        game.RunSeconds(spread - 0.15);
        EXPECT_FALSE(called);
        game.RunSeconds(0.3);
        EXPECT_TRUE(called);
        game.RunSeconds(2.0);
        EXPECT_EQ(collect->IconsInFlight(), 0);
    }
    // Neither an amount of 0 nor a resource type without a collect animation starts anything, and
    // neither calls back. A caller must not wait for the callback in these cases.
    bool called = false;
    collect->CollectResources(
        PlayerResourceType::PrimaryCurrency, 0, {}, {}, coins, true, [&] { called = true; }, 31);
    collect->CollectResources(
        PlayerResourceType::SlotMachineSpins, 4, {}, {}, coins, true, [&] { called = true; }, 31);
    game.RunSeconds(2.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(collect->IconsInFlight(), 0);
    // The time scale is static, so it is put back for whatever test runs next.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(Flyoffs, TheLevelUpCollectBurstsItsCoinsAndCashIntoTheHud) {
    const int before = collect->CollectsPlayed();
    LevelUpDialog::on_level_up_rewards_collected_event.Raise(50, 2, engine::Vector3{0, 0, 0},
                                                             engine::Vector3{0, 0, 0});
    // One level-up event plays two collects, one for the 50 coins and one for the 2 cash. The
    // coins reach their limit of 20 icons and the cash adds its fixed number.
    EXPECT_EQ(collect->CollectsPlayed(), before + 2);
    EXPECT_EQ(collect->IconsInFlight(), 20 + CollectResourcesManager::kPremiumIcons);
    game.RunSeconds(3.0);
    EXPECT_EQ(collect->IconsInFlight(), 0);
}

}  // namespace

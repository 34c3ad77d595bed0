/*
 * Checks how coins grow back with time, both while the game runs and while it is away, and how the
 * welcome-back dialog pays them out. The fixture starts a simulated game and closes any dialog
 * open at start. Tests then either call the regen manager directly or leave and restart the game
 * with the wall clock moved between. On a restart the away amount is calculated first and reaches
 * the wallet only when the player closes the dialog or picks an offer, so tests read the dialog's
 * amount before they touch it. Wallet, regen manager and dialogs are reached through static
 * access, so each test sets the coins it starts from.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "daily/regen/RegenManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/progression/PlayerStats.h"
#include "data/save/LogoffTimeTracking.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIProgressBar.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "hud/page/MainPage.h"
#include "hud/toasts/ToastHelper.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "store/shop/OfferPackManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RewardPopup.h"

namespace {

using engine::TimeSpan;
using PRT = PlayerResourceType;

int Coins() {
    return PlayerStats::GetAmount(PRT::PrimaryCurrency);
}

// Writes the amount directly and is not held to the regen limit, which lets tests start above it,
// for example at 50 or 60 with a limit of 40.
void SetCoins(int coins) {
    PlayerStats::SetAmount(PRT::PrimaryCurrency, coins);
}

// A handle that holds no button counts as not shown, so an EXPECT_FALSE on this also passes for a
// button that was never set.
bool Shown(const engine::Handle<engine::UIButton>& button) {
    return button.get() && button.get()->gameObject()->activeSelf();
}

class Regen : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        CloseWelcomeBack();
    }
    // Does nothing when the dialog is missing or already closed. The extra second of game time
    // lets the closing finish before a test sets its own coins.
    void CloseWelcomeBack() {
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
    }
    static RegenManager* regen() { return RegenManager::Instance(); }
    /// Leaves the game as a player does (pause, then quit), `away` passes, and the game starts again.
    void ComeBackAfter(TimeSpan away) {
        // The clock moves only between Quit and Start, so the whole of `away` counts as offline
        // time and none of it as play. Dialog pointers are fetched again after this call, since
        // the game has been started anew.
        game.Pause();
        game.Quit();
        game.AdvanceWallClock(away);
        game.Start();
        game.RunUntilLoaded();
    }

    GameHarness game;
};

// The rates are seconds per coin, so a smaller number is faster: 30 online against 60 offline. The
// room left is the limit minus the wallet, 40 - 25 = 15, and it stops at 0 instead of going
// negative for a wallet of 50.
TEST_F(Regen, TheDefaultRatesAndLimitComeFromTheUpgrades) {
    EXPECT_EQ(RegenManager::OnlineRegenRate(), 30);
    EXPECT_EQ(RegenManager::OfflineRegenRate(), 60);
    EXPECT_EQ(RegenManager::RegenLimit(), 40);
    SetCoins(25);
    EXPECT_EQ(RegenManager::CoinsToMaxRegen(), 15);
    SetCoins(50);
    EXPECT_EQ(RegenManager::CoinsToMaxRegen(), 0);
}

TEST_F(Regen, CoinsEarnedAwayAreCappedAtTheLimitWhateverTheClockDid) {
    struct Case {
        const char* name;
        int coins;
        double away_seconds;
        int expected;
    };
    // Each expected value is the whole minutes away, cut to the room below 40 and never negative.
    // From 35 coins, 600 s would give 10 but only 5 fit; 179 s is 2.98 minutes and gives 2; ten
    // years would give 5,256,000 and still pays 30 to a wallet of 10.
    const std::vector<Case> cases = {
        {"ten minutes from 30 coins", 30, 600, 10},
        {"ten minutes from 35 coins, capped", 35, 600, 5},
        {"179 s gives 2 (truncated)", 0, 179, 2},
        {"at the limit", 40, 3600, 0},
        {"above the limit", 60, 3600, 0},
        {"clock set back an hour", 10, -3600, 0},
        {"clock set forward ten years", 10, 10.0 * 365 * 86400, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoins(c.coins);
        const engine::DateTime now = engine::DateTime::Now();
        // A negative `away_seconds` puts the logoff in the future, which is how the case with the
        // clock set back is made.
        LogoffTimeTracking::Instance()->set_LogoffTime(now.AddSeconds(-c.away_seconds));
        // Clears the mark left by the previous case. Otherwise this calculation could be taken for
        // a second one within the same offline period and find nothing.
        SavedDataManager::playerSave()->record().set_lastregencalculationtime("0");
        std::vector<int> events;
        const auto key = RegenManager::on_offline_regen_event.Add([&events](int n) { events.push_back(n); });
        // Called this way the calculation pays the wallet itself, unlike the start-up path, where
        // the dialog pays.
        EXPECT_EQ(regen()->handle_offline_item_regen(1, true), c.expected);
        RegenManager::on_offline_regen_event.Remove(key);
        EXPECT_EQ(Coins(), c.coins + c.expected);
        // The event comes exactly once per first calculation, even when the amount is 0, so
        // listeners must accept a zero.
        EXPECT_EQ(events, std::vector<int>{c.expected});
        // A wallet that starts above the limit keeps what it has: 60 stays 60, neither raised nor
        // cut down to 40.
        EXPECT_LE(Coins(), std::max(c.coins, RegenManager::RegenLimit()));
    }
}

TEST_F(Regen, ASecondCalculationWithinOneOfflinePeriodFindsNothingAndRaisesNothing) {
    SetCoins(10);
    LogoffTimeTracking::Instance()->set_LogoffTime(engine::DateTime::Now().AddSeconds(-600));
    EXPECT_EQ(regen()->handle_offline_item_regen(1, true), 10);
    // The calculation stores its own time, which is what makes the next one start from here and
    // not from the logoff. The exact match relies on the wall clock standing still between the two
    // calls.
    EXPECT_EQ(RegenManager::LastRegenCalculationTime(), engine::DateTime::Now());
    SetCoins(10);
    // Counted from the logoff, the second call would see 630 s and pay 10 coins again. Counted
    // from the stored time it sees 30 s, less than one coin.
    game.AdvanceWallClock(TimeSpan::FromSeconds(30));
    int events = 0;
    const auto key = RegenManager::on_offline_regen_event.Add([&events](int) { ++events; });
    EXPECT_EQ(regen()->handle_offline_item_regen(1, true), 0);
    RegenManager::on_offline_regen_event.Remove(key);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Coins(), 10);
}

TEST_F(Regen, OnlineCoinsComeEveryRateSecondsBelowTheLimitOnly) {
    std::vector<int> ticks;
    RegenManager::on_regen_timer_update_event.Add([&ticks](int s) { ticks.push_back(s); });
    // At the limit there is no countdown, and listeners get -1 for each second instead of a number
    // of seconds.
    SetCoins(40);
    for (int i = 0; i < 3; ++i)
        regen()->TickOnlineSecond();
    EXPECT_EQ(ticks, (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Coins(), 40);

    SetCoins(5);
    ticks.clear();
    // Stops one second short of the period of 30. The countdown reports the seconds left after
    // each tick, so it runs from 29 down to 1 with no coin paid yet.
    for (int i = 0; i < 29; ++i)
        regen()->TickOnlineSecond();
    EXPECT_EQ(Coins(), 5) << "the first coin comes a full period after the coins fell below the limit";
    EXPECT_EQ(ticks.front(), 29);
    EXPECT_EQ(ticks.back(), 1);
    regen()->TickOnlineSecond();
    EXPECT_EQ(ticks.back(), 0) << "the second of the grant reports 0";
    EXPECT_EQ(Coins(), 6);
    // The tick that pays reports 0 to listeners, yet the counter is already back at a full period
    // when it is read afterwards.
    EXPECT_EQ(regen()->seconds_until_next_regen(), 30);
}

TEST_F(Regen, TheRoutineRegeneratesInGameTimeAndTheHudBarFollows) {
    SetCoins(0);
    const int before = Coins();
    // 75 s of real time is 67.5 s of game time, enough for two full periods of 30 s and so for at
    // least two coins.
    game.RunSeconds(75.0);  // game time runs at 0.9 of real time
    EXPECT_GE(Coins(), before + 2);
    // The HUD's bar fills toward the next coin: 1 - seconds / rate.
    const engine::UIProgressBar* bar = GUIManager::MainPage()->onlineRegenProgress.get();
    ASSERT_NE(bar, nullptr);
    const int seconds = regen()->seconds_until_next_regen();
    // The tolerance is one second's step of the bar, 1/30, plus rounding, because the bar and the
    // counter may be read on either side of a tick.
    EXPECT_NEAR(bar->value(), 1.0f - static_cast<float>(seconds) / 30.0f, 1.0f / 30.0f + 1e-4f);
    SetCoins(40);
    // 1.5 s is 1.35 s of game time, so at least one online second passes and the bar can follow
    // the full wallet.
    game.RunSeconds(1.5);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "empty at the limit";
}

// Twenty minutes at 60 s per coin is 20, which fits in the room of 30 above a wallet of 10. The
// second HideGUIPopup stands for a repeated tap while the dialog closes and must not pay again.
TEST_F(Regen, AReturningPlayerIsOfferedTheAwayCoinsAndGetsThemOnceOnClose) {
    SetCoins(10);
    ComeBackAfter(TimeSpan::FromMinutes(20));
    WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
    ASSERT_TRUE(dialog->enabled());
    EXPECT_EQ(dialog->RegenAmount(), 20);
    EXPECT_EQ(Coins(), 10) << "the dialog pays, not the calculation";
    dialog->HideGUIPopup(nullptr);
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    EXPECT_EQ(Coins(), 30);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());

    // Straight back: nothing more was earned.
    ComeBackAfter(TimeSpan::FromSeconds(5));
    EXPECT_EQ(GUIManager::WelcomeBackDialog()->RegenAmount(), 0);
}

// No wall-clock time is added between the kill and the new start, so the 15 shown again comes from
// the saved unclaimed amount and not from a new calculation. Once paid, that amount must drop to 0
// or the next start would offer it again.
TEST_F(Regen, AwayCoinsShownAndNotPaidSurviveAPauseAndAKill) {
    SetCoins(10);
    ComeBackAfter(TimeSpan::FromMinutes(15));
    ASSERT_EQ(GUIManager::WelcomeBackDialog()->RegenAmount(), 15);
    game.Pause();     // saves with the dialog open
    game.Shutdown();  // killed
    game.Start();
    game.RunUntilLoaded();
    WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
    ASSERT_TRUE(dialog->enabled());
    EXPECT_EQ(dialog->RegenAmount(), 15);
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(WelcomeBackDialog::UnclaimedCoins(), 0);
}

TEST_F(Regen, WelcomeBackChoicesPayOnceEach) {
    struct Case {
        const char* name;
        int premium;
        bool video;
        int expected_coins;  // on top of the 10 in the wallet, amount 15
        int expected_premium;
    };
    // Every case earns 15 coins in 15 minutes. Tripling costs 10 premium, so 12 leaves 2, while 5
    // is too little and stays untouched. The limit of 40 applies to the 15 and not to the
    // multiple: 45 is paid in full on top of 10.
    const std::vector<Case> cases = {
        {"closed", 0, false, 15, 0},
        {"doubled by a video", 0, true, 30, 0},
        {"tripled for premium", 12, false, 45, 2},
        {"triple without premium: closed after the toast", 5, false, 15, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCoins(10);
        PlayerStats::SetAmount(PRT::PremiumCurrency, c.premium);
        game.host().video_ready = c.video;
        ComeBackAfter(TimeSpan::FromMinutes(15));
        WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
        ASSERT_TRUE(dialog->enabled());
        ASSERT_EQ(dialog->RegenAmount(), 15);
        int paid = 0;
        // Added after the restart because a start clears the wallet's listeners. It must go before
        // the loop body ends, since it refers to the local `paid`.
        const auto key = PlayerStats::on_player_resource_changed_event.Add(
            [&paid](PRT type, int delta, PlayerResourceChangeType reason) {
                if (type == PRT::PrimaryCurrency && (reason == PlayerResourceChangeType::RegenOffline ||
                                                     reason == PlayerResourceChangeType::IncentiveAd))
                    paid += delta;
            });
        EXPECT_TRUE(Shown(dialog->button_TriplePurchase));
        EXPECT_EQ(Shown(dialog->button_DoubleCoin), c.video);
        const int collects = CollectResourcesManager::Instance()->CollectsPlayed();
        // With a video the dialog closes without paying, and the doubled 30 arrives through the
        // separate reward popup, which also explains why no coin flight is counted below for that
        // case.
        if (c.video) {
            dialog->OnWatchVideoForDoubleRewardButtonClick();
            game.Frame();
            ScriptedHost::PostVideoClosed();
            game.RunSeconds(1.0);
            EXPECT_FALSE(dialog->enabled());
            EXPECT_EQ(paid, 0) << "the reward popup pays when it is collected";
            CollectRewardPopup(game);
        } else if (c.premium > 0) {
            dialog->OnPurchaseTripleReawrdButtonClick();
            game.RunSeconds(1.0);
        }
        // Still open here means the plain case or a triple that could not be afforded. Both then
        // pay the plain 15 through an ordinary close, and only the second has raised a toast.
        if (dialog->enabled()) {
            if (c.premium > 0) {
                EXPECT_EQ(ToastHelper::LastToastId(), "2");
            }
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
        // What the dialog paid (the machine may pay coins of its own meanwhile).
        EXPECT_EQ(paid, c.expected_coins);
        EXPECT_EQ(CollectResourcesManager::Instance()->CollectsPlayed() - collects, c.video ? 0 : 1)
            << "coins the dialog pays itself fly to the coin counter";
        EXPECT_EQ(PlayerStats::GetAmount(PRT::PremiumCurrency), c.expected_premium);
        PlayerStats::on_player_resource_changed_event.Remove(key);
        game.host().video_ready = false;
    }
}

// Thirty minutes would earn 30, but from 35 coins only 5 fit, which is small enough to bring up
// the free-coin offer in place of the triple.
TEST_F(Regen, AFailedVideoLeavesTheDialogAndClosingPaysThePlainAmount) {
    SetCoins(35);
    game.host().video_ready = true;
    ComeBackAfter(TimeSpan::FromMinutes(30));
    WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
    ASSERT_EQ(dialog->RegenAmount(), 5);
    EXPECT_TRUE(Shown(dialog->button_FreeCoin)) << "a small amount offers 20 extra coins by video";
    EXPECT_FALSE(Shown(dialog->button_TriplePurchase));
    dialog->OnWatchVideoForFreeCoinButtonClick();
    game.Frame();
    ScriptedHost::PostVideoSkipped();
    game.RunSeconds(0.5);
    EXPECT_TRUE(dialog->enabled());
    // The one-time success callback must be gone after a skipped video, or a later video watched
    // for something else could still pay this offer.
    EXPECT_FALSE(Platform::OnVideoAdsSuccessEventOnce);
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    EXPECT_EQ(Coins(), 40);
}

TEST_F(Regen, TheDialogsTextsAndSmallAmountOffers) {
    // Rates up to a minute are given in seconds and longer ones in minutes, with a decimal only
    // when needed: 90 / 60 gives 1.5, 120 / 60 gives 2.
    EXPECT_EQ(WelcomeBackDialog::OfflineRateText(60), "60 Seconds");
    EXPECT_EQ(WelcomeBackDialog::OfflineRateText(90), "1.5 Minutes");
    EXPECT_EQ(WelcomeBackDialog::OfflineRateText(120), "2 Minutes");
    EXPECT_EQ(WelcomeBackDialog::LimitText(1), "1 Coin");
    EXPECT_EQ(WelcomeBackDialog::LimitText(40), "40 Coins");

    WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog();
    SetCoins(50);
    // A wallet of 50 has no room left, so the dialog shows its at-limit state in place of an
    // amount. With no video ready, the fallback offer is the welcome pack while it can be bought
    // and the shop after that.
    dialog->Show(0);
    EXPECT_TRUE(dialog->maxRegen->activeSelf()) << "nothing earned at the limit";
    EXPECT_FALSE(dialog->coinRegenAmount->activeSelf());
    EXPECT_TRUE(Shown(dialog->button_WelcomePack)) << "no video, the welcome pack on sale: the pack";
    EXPECT_FALSE(Shown(dialog->button_Shop));
    OfferPackManager::WelcomePack()->GiveReward();
    dialog->UpdateRegenWhileOfflineInfo(0);
    EXPECT_FALSE(Shown(dialog->button_WelcomePack)) << "a pack bought is not offered again";
    EXPECT_TRUE(Shown(dialog->button_Shop)) << "no video and no welcome pack: the shop";
    // The triple offer starts above 10 coins: 10 does not show it and 11 does, and it then takes
    // the place of the shop button.
    dialog->UpdateRegenWhileOfflineInfo(10);
    EXPECT_FALSE(Shown(dialog->button_TriplePurchase));
    dialog->UpdateRegenWhileOfflineInfo(11);
    EXPECT_TRUE(Shown(dialog->button_TriplePurchase));
    EXPECT_FALSE(Shown(dialog->button_Shop));
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
}

}  // namespace

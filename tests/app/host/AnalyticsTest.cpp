/*
 * Checks which analytics triples (event, parameter, value) reach the scripted host when the log
 * methods run, and the stored state that decides whether an event goes out and with which value.
 * The fixture tests start a game, drop the calls recorded during start-up, call a log method and
 * compare what the host recorded. Once-only keys and use counts are read back from PlayerPrefs,
 * while ad counters and daily play time are read from the save. The instance and the save pointer
 * are fetched again after a restart instead of being carried across it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/host/FlurryAnalysis.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TimeSpan.h"
#include "tests/support/GameHarness.h"

using Triple = std::vector<std::string>;

namespace {

class Analytics : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up comes before ClearCalls so that anything the start itself sends is gone; some
        // tests compare the whole list of sent events and would fail on extra entries.
        game.Start();
        game.host().ClearCalls();
    }
    FlurryAnalysis& fa() { return *FlurryAnalysis::Instance(); }
    std::vector<Triple> Sent() { return game.host().Events(); }
    // Gives an empty triple when nothing was sent, so a missing event shows up as a failed
    // comparison instead of calling back() on an empty vector.
    Triple Last() {
        auto events = Sent();
        return events.empty() ? Triple{} : events.back();
    }
    GameHarness game;
};

// The stored key holds no level. That is why the second call at level 58 is silent, and why level
// 59 sends nothing either once the key has come back after the restart.
TEST_F(Analytics, OnceOnlyEventIsStoredBeforeSendingAndSurvivesARestart) {
    fa().LogFirstTimeTriggerCoinTower(58);
    fa().LogFirstTimeTriggerCoinTower(58);
    EXPECT_EQ(Sent(), (std::vector<Triple>{{"SpecialEvent", "FirstTimeTriggerCoinTower", "Level_58"}}));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("SpecialEvent-FirstTimeTriggerCoinTower"));
    game.Restart();
    game.host().ClearCalls();
    FlurryAnalysis::Instance()->LogFirstTimeTriggerCoinTower(59);
    EXPECT_TRUE(Sent().empty());
}

// The key does not depend on delivery: with no host to receive the event, the call still counts as
// the one time it may be logged.
TEST(AnalyticsWithoutHost, OnceOnlyKeyIsStoredEvenWhenNothingIsSent) {
    GameHarness::Options options;
    options.with_host = false;
    GameHarness game(options);
    game.Start();
    FlurryAnalysis::Instance()->LogOldUserVersionB();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("Debug-ABTest-B_Override_A"));
}

// The rows sit on the edges of the value ranges: 49 is sent as a number but 50 becomes "50+", 40
// is sent as a number but 41 becomes "more than 40", and 17 falls into "Level_15-20".
TEST_F(Analytics, ValueTables) {
    struct Case {
        std::function<void(FlurryAnalysis&)> call;
        Triple expected;
    };
    const std::vector<Case> cases = {
        {[](FlurryAnalysis& f) { f.LogPlayerNoCoinCounter(30, 49); }, {"PlayerNoCoin", "Level_30", "49"}},
        {[](FlurryAnalysis& f) { f.LogPlayerNoCoinCounter(30, 50); }, {"PlayerNoCoin", "Level_30", "50+"}},
        {[](FlurryAnalysis& f) { f.LogAdsFrequency("Ads_Reward_Sum_D", 40); },
         {"Ads_Reward_Distributed", "Ads_Reward_Sum_D", "40"}},
        {[](FlurryAnalysis& f) { f.LogAdsFrequency("Ads_Reward_Sum_D", 41); },
         {"Ads_Reward_Distributed", "Ads_Reward_Sum_D", "more than 40"}},
        {[](FlurryAnalysis& f) { f.LogBadgeCompleteEventOnce(21, 17, 10); },
         {"BadgeRate", "Level_21", "Level_15-20"}},
        {[](FlurryAnalysis& f) { f.LogBadgeCompleteEventOnce(22, 115, 10); },
         {"BadgeRate", "Level_22", "115+"}},
        {[](FlurryAnalysis& f) { f.LogPlayerEvent("Player_level", 12); },
         {"Player", "Player_level", "Level12"}},
        {[](FlurryAnalysis& f) { f.LogSpawnSpecialCoin("Silver", 3); },
         {"SpawnSpecialCoin", "Silver", "Level_3"}},
        {[](FlurryAnalysis& f) { f.LogDialyGiftCollectEvent(2, 50); },
         {"DialyGift_B", "Day_2_B", "Level_50"}},
        {[](FlurryAnalysis& f) { f.LogFreeCoinButtonEvent("FreeCoin_ExitDialog_Show"); },
         {"Button", "Button_FreeCoin", "FreeCoin_ExitDialog_Show"}},
    };
    // The recorded calls are cleared before each row, otherwise a method that sends nothing would
    // be compared with the previous row's event. The game itself is shared, so once-only state
    // builds up from row to row.
    for (const Case& c : cases) {
        game.host().ClearCalls();
        c.call(fa());
        EXPECT_EQ(Last(), c.expected);
    }
    // These calls depend on the table above. The badge event for 21 was already logged there, and
    // it is the first argument that counts: 22 was still sent although both rows pass 10 as the
    // last argument.
    game.host().ClearCalls();
    fa().LogPlayerNoCoinCounter(31, 1);          // above level 30: nothing
    fa().LogBadgeCompleteEventOnce(21, 18, 10);  // second call for the theme: nothing
    EXPECT_TRUE(Sent().empty());
}

// The value sent is the count after the call, so call 49 sends "49". Call 50 sends "49+" and
// leaves the stored count at 49. Themes count separately, which is why the clamped index 9 starts
// at "1".
TEST_F(Analytics, ThemeUseCountStopsStoringAt49) {
    for (int i = 0; i < 49; ++i)
        fa().LogMachineThemeUseCount(1);
    EXPECT_EQ(Last(), (Triple{"MachineTheme", "Classic", "49"}));
    fa().LogMachineThemeUseCount(1);
    EXPECT_EQ(Last(), (Triple{"MachineTheme", "Classic", "49+"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MachineThemeUseCount::Classic"), 49);
    fa().LogMachineThemeUseCount(9);  // clamped to the last theme
    EXPECT_EQ(Last(), (Triple{"MachineTheme", "Space", "1"}));
}

// The first counter run sends "Counter" and arms the follow-up, and the next action uses it up.
// The exit and the second CoinDrop therefore add nothing, and five calls leave two events.
TEST_F(Analytics, FirstNoCoinActionIsSentOnceAfterArming) {
    fa().LogFistNoCounCounter();
    fa().LogFirstNoCoinAction("CoinDrop");
    fa().LogFirstTimeNoCoinExit();
    fa().LogFistNoCounCounter();  // later runs of the counter clear the flag
    fa().LogFirstNoCoinAction("CoinDrop");
    EXPECT_EQ(Sent(), (std::vector<Triple>{{"NoCoinAction", "FirstNoCoin", "Counter"},
                                           {"NoCoinAction", "FirstNoCoin", "CoinDrop"}}));
}

// Success events are counted under a different name: two "Ads_Reward_SumSuccess" calls make
// "Ads_Reward_Sum_D" 2, and one "Ads_Reward_NoCoinSuccess" call makes "Ads_Reward_NoCoin_D" 1.
TEST_F(Analytics, DailyAdCountersAreReportedAndResetAfterTheResetDate) {
    fa().LogADsIncentiveSuccessEvent("Ads_Reward_SumSuccess");
    fa().LogADsIncentiveSuccessEvent("Ads_Reward_SumSuccess");
    fa().LogADsIncentiveSuccessEvent("Ads_Reward_NoCoinSuccess");
    fa().LogADsIncentiveSuccessEvent("Ads_Reward_Free_Coin_Exit_Success");  // not a counter
    auto* save = SavedDataManager::playerSave();
    EXPECT_EQ(save->get_int(FlurryAnalysis::AdCounterKey("Ads_Reward_Sum_D"), 0), 2);
    EXPECT_EQ(save->get_int(FlurryAnalysis::AdCounterKey("Ads_Reward_NoCoin_D"), 0), 1);

    // The counters survive a restart within the day.
    game.Restart();
    EXPECT_EQ(FlurryAnalysis::Instance()->AdCounters()[0].times, 2);
    game.host().ClearCalls();

    FlurryAnalysis::Instance()->CheckToRecord();  // still the same day: nothing reported
    EXPECT_TRUE(Sent().empty());
    // 25 hours is more than a full day, so the next CheckToRecord finds the reset date behind it.
    game.AdvanceWallClock(engine::TimeSpan::FromHours(25));
    FlurryAnalysis::Instance()->CheckToRecord();
    const auto sent = Sent();
    // Counters that stayed at zero are reported as well, so the list has ten entries and its
    // positions are fixed by the counter order, not by which ads were watched.
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent[0], (Triple{"Ads_Reward_Distributed", "Ads_Reward_Sum_D", "2"}));
    EXPECT_EQ(sent[7], (Triple{"Ads_Reward_Distributed", "Ads_Reward_NoCoin_D", "1"}));
    EXPECT_EQ(sent[9], (Triple{"Ads_Reward_Distributed", "Ads_Reward_WelcomeBack_Free_D", "0"}));
    save = SavedDataManager::playerSave();
    // The default of -1 tells a counter that was stored as 0 from one whose key is missing.
    EXPECT_EQ(save->get_int(FlurryAnalysis::AdCounterKey("Ads_Reward_Sum_D"), -1), 0);
    EXPECT_EQ(save->record().dailyplayduration(), 0);
    EXPECT_GT(FlurryAnalysis::Instance()->AdsAnalysicsResetDate, engine::DateTime::Now());
}

// Each seed is one second short of a multiple of 1200, and one CheckToRecord reaches it: 1199
// becomes 1200 (20 minutes) and 10799 becomes 10800 (180 minutes). 12000 seconds would be 200
// minutes, but past 180 the value is "180+min" and a key is stored.
TEST_F(Analytics, DailyPlayTimeIsReportedEvery20Minutes) {
    auto* save = SavedDataManager::playerSave();
    save->record().set_dailyplayduration(1199);
    fa().CheckToRecord();
    EXPECT_EQ(Last(), (Triple{"Player", "Player_DailyTime", "20min"}));
    save->record().set_dailyplayduration(10799);
    fa().CheckToRecord();
    EXPECT_EQ(Last(), (Triple{"Player", "Player_DailyTime", "180min"}));
    save->record().set_dailyplayduration(11999);
    fa().CheckToRecord();
    EXPECT_EQ(Last(), (Triple{"Player", "Player_DailyTime", "180+min"}));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(fa().moreThan180MinSaveKey));
}

// The expected texts are written out here a second time, so changing a constant alone, even to
// correct its spelling, fails the test. The badge format is compared with its "{0}" still
// unfilled.
TEST(AnalyticsVocabulary, ValuesTheHostReceivesAreSpelledAsTheServiceKnowsThem) {
    using FA = FlurryAnalysis;
    // The service matches these texts exactly, misspellings included.
    const std::pair<std::string, std::string> cases[] = {
        {FA::Value_MainButtonMahcineTheme, "MainButton_MahcineTheme"},
        {FA::Value_MainButtonGaintCoinFree, "MainButton_GaintCoin_Free"},
        {FA::Value_PushEventFreePremiumCurrencyVideoClick, "PushEvent_FreePremiumCurrencyVideo_Click"},
        {FA::Value_PushEventWallADSuccess, "PushEvent_Wall_ADSuccess"},
        {FA::Value_FreeCoinVideoNotEnoughCoinDialogShow, "FreeCoinVideo_NotEnoughCoinDialog_Show"},
        {FA::Value_FreeCoinExitDialogClick, "FreeCoin_ExitDialog_Click"},
        {FA::Value_FirstRechargePrefix, "FirstRecharge_"},
        {FA::Value_CashWelcomebackX3, "Cash_Welcomeback*3"},
        {FA::Value_CashBadgeFormat, "Cash_Badge_{0}"},
        {FA::Value_CashShop1500, "Cash_Shop_1500"},
        {FA::Name_Coin0To20, "Coin0_20"},
        {FA::Name_Coin300Plus, "Coin300+"},
        {FA::Name_ButtonPushEvent, "Button_PushEvent"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value, expected);
}

// Each family method supplies the event and parameter names itself; the caller passes just the
// value.
TEST_F(Analytics, ButtonFamiliesGoOutUnderTheirNames) {
    fa().LogMainButtonEvent(FlurryAnalysis::Value_MainButtonPiggyBank);
    EXPECT_EQ(Last(), (Triple{"Button", "Button_Main", "MainButton_PiggyBank"}));
    fa().LogEventButtonEvent(FlurryAnalysis::Value_PushEventWelcomePackageReady);
    EXPECT_EQ(Last(), (Triple{"Button", "Button_PushEvent", "PushEvent_WelcomePackage_Ready"}));
    fa().LogCashEvent(FlurryAnalysis::Value_CashSkillWall);
    EXPECT_EQ(Last(), (Triple{"Cash", "Cash_Consumption_Route", "Cash_Skill_Wall"}));
}

}  // namespace

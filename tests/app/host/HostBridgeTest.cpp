/*
 * Exercises the Platform bridge between game and host, with a scripted host attached and with
 * none. Requests show up as recorded host calls, while answers are posted to HostMessageQueue and
 * reach the bridge when a frame runs, so the tests post first, run game.Frame() and then check. A
 * purchase answer is matched against pending requests and a video answer against the video being
 * shown, which makes the number and order of answers matter. The remaining tests cover start-up,
 * restart, notification alarms, the daily bonus and a second bridge.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/gui/GUIPopup.h"
#include "app/host/Platform.h"
#include "root/startup/AppMain.h"
#include "app/startup/SessionManager.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/HostMessageQueue.h"
#include "engine/platform/NoHostActivity.h"
#include "hud/toasts/ToastHelper.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "store/ads/IdleInterstitial.h"
#include "tests/support/GameHarness.h"

using engine::HostFallback;

namespace {

GameHarness::Options NoHost() {
    GameHarness::Options options;
    options.with_host = false;
    return options;
}

// The fallbacks are not uniform: network access and notifications answer true while the other
// yes/no queries answer false, and the server time and time left answer -1. Callers that read
// these values depend on exactly these answers.
TEST(HostBridgeWithoutHost, EveryQueryAnswersItsFallback) {
    GameHarness game(NoHost());
    game.Start();
    EXPECT_FALSE(Platform::HasHost());
    EXPECT_FALSE(Platform::IsVideoAdsReady());
    EXPECT_FALSE(Platform::IsInterstitialAdsReady());
    EXPECT_FALSE(Platform::IsAdsFree());
    EXPECT_EQ(Platform::GetABTestType(), 2);
    EXPECT_FALSE(Platform::GetFirstTimeInstallState());
    EXPECT_EQ(Platform::GetServerTime(), -1);
    EXPECT_TRUE(Platform::CheckNetworkAccess());
    EXPECT_EQ(Platform::GetPhoneModel(), "");
    EXPECT_EQ(Platform::GetPhoneMemory(), 400);
    EXPECT_EQ(Platform::GetAPILevel(), 20);
    EXPECT_TRUE(Platform::IsNotificationOn());
    EXPECT_EQ(Platform::GetTimeLeft(), -1);
    // Calls without a result do nothing and raise nothing.
    Platform::ShowAdsBanner();
    Platform::HideAdsBanner();
    Platform::ShowAdsInterstitialWithReadyCheck();
    Platform::SetAdsFree();
    Platform::HideFakeLoading();
    Platform::Rating();
    Platform::FlurryLogEvent("e");
    Platform::ToastLong("t");
    Platform::ToastShort("t");
    Platform::ShareImage("p", "t", 1);
    Platform::SetNotificationStatus(true);
    Platform::ClearNotification();
    Platform::SetNotificationAlarm();
    // Rating() has marked the save as clicked although no host was there to show anything. The
    // bonus count of -1 is the same answer that a day already collected gives.
    EXPECT_TRUE(SavedDataManager::playerSave()->record().rateclicked());
    EXPECT_EQ(Platform::Instance()->GetBonusCount(), -1);
}

TEST(HostBridgeWithoutHost, NoHostIsNeverTestModeAndAnalyticsGoToTheDebugLog) {
    GameHarness game(NoHost());
    game.Start();
    EXPECT_FALSE(Platform::IsTestMode());
    // The capture begins after start-up, so the single expected line comes from the call below and
    // not from events logged while the game started.
    engine::LogCapture log;
    Platform::FlurryLogEventMap("Player", "Player_level", "Level1");
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "Player / Player_level / Level1"), 1);
    // A video asked for without a host is reported locally and pauses nothing.
    int fails = 0;
    Platform::OnVideoAdsFailEvent.Add([&fails] { ++fails; });
    // The failure is raised inside this call; no frame is needed because no host answer is
    // awaited.
    Platform::ShowVideoAdsWithReadyCheck("Ads_Reward_Skill");
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(ToastHelper::LastToastId(), "8");
    // Only the message dialog over the main page holds the machine; the video added no pause.
    EXPECT_EQ(MachineManager::CurrentMachine()->PauseCount(), GUIPopup::ActivatedPopupCount());
}

// The product ids travel as one string joined with "#", in a single call made during start-up.
// Adding, removing or reordering a product changes this text.
TEST(HostBridge, CreationHandsTheProductIdsToTheHostAndClearsNotifications) {
    GameHarness game;
    game.Start();
    const auto billing = game.host().CallsOf("internalCreateBilling");
    ASSERT_EQ(billing.size(), 1u);
    EXPECT_EQ(billing[0].args[0],
              "cash_199#cash_499#cash_999#cash_1999#cash_4999#cash_9999#pig_199#pig_499#pig_999#pig_1999#"
              "pig_4999#pig_9999#welcomepack_999");
    EXPECT_EQ(game.host().CountOf("ClearNotification"), 1);
}

// Records what a purchase causes: the ids handed to a listener and the number of times the
// before-save event fired. The listener has no owner object, so no object's destruction ends it.
class Purchases : public ::testing::Test {
protected:
    void SetUp() override {
        // The game has to be started first, because the listener is registered on the bridge
        // instance that start-up creates.
        game.Start();
        Platform::Instance()->RegisterOnPurchaseListener(
            nullptr, [this](const std::string& id) { granted.push_back(id); });
        AppMain::on_before_save_event.Add([this] { ++saves; });
    }
    GameHarness game;
    std::vector<std::string> granted;
    int saves = 0;
};

// One request meets two success answers in the same frame. The first answer uses up the request
// and the second finds none, so the grant, the save, the ads-free call and the toast each happen
// once.
TEST_F(Purchases, APendingRequestIsGrantedOnceAndSaved) {
    Platform::Billing("cash_499");
    EXPECT_EQ(game.host().CallsOf("internalBilling").at(0).args[0], "cash_499");
    ScriptedHost::PostPurchaseSuccess("cash_499");
    ScriptedHost::PostPurchaseSuccess("cash_499");  // duplicate
    game.Frame();
    EXPECT_EQ(granted, std::vector<std::string>{"cash_499"});
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(SavedDataManager::playerSave()->record().payedwithrealmoney());
    EXPECT_EQ(game.host().CallsOf("setAdsFree").size(), 1u);
    EXPECT_EQ(ToastHelper::LastToastId(), "5");
    const auto toasts = game.host().CallsOf("showToastShort");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].args[0], DataManager::toastDataDic.at("5")->description);
    EXPECT_EQ(Platform::PendingPurchaseCount("cash_499"), 0);
    // First pay below level 50 is logged once.
    const auto events = game.host().Events();
    // Counts one exact triple instead of comparing the whole list, since other events may go out
    // alongside it.
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         std::vector<std::string>{"Player", "Player_FirstPay", "Level1"}),
              1);
}

// Listeners run in the order they were added: the fixture's, one throwing a standard exception,
// one throwing a plain int, then a last one. The last one still receives the id, so both kinds of
// exception must be caught around each listener and not around the whole loop.
TEST_F(Purchases, AThrowingListenerStopsNoOtherAndThePurchaseIsGrantedOnceAndSaved) {
    std::vector<std::string> later;
    Platform* bridge = Platform::Instance();
    bridge->RegisterOnPurchaseListener(nullptr,
                                       [](const std::string&) { throw std::runtime_error("grant broke"); });
    bridge->RegisterOnPurchaseListener(nullptr, [](const std::string&) { throw 5; });
    bridge->RegisterOnPurchaseListener(nullptr, [&later](const std::string& id) { later.push_back(id); });
    Platform::Billing("cash_199");
    ScriptedHost::PostPurchaseSuccess("cash_199");
    game.Frame();

    EXPECT_EQ(granted, std::vector<std::string>{"cash_199"});
    EXPECT_EQ(later, std::vector<std::string>{"cash_199"});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Platform::PendingPurchaseCount("cash_199"), 0);
    EXPECT_TRUE(SavedDataManager::playerSave()->record().payedwithrealmoney());
    EXPECT_EQ(game.host().CountOf("setAdsFree"), 1);
    // Looks for the reports that name the purchase handler in their second argument, one for each
    // throwing listener, so errors reported from elsewhere do not disturb the count.
    int reports = 0;
    for (const auto& call : game.host().CallsOf("flurryLogError"))
        reports += call.args.at(1) == "Platform.OnPurchaseSuccess" ? 1 : 0;
    EXPECT_EQ(reports, 2);

    // The request ended with the grant: the host's replay of the answer grants nothing more.
    ScriptedHost::PostPurchaseSuccess("cash_199");
    game.Frame();
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(later.size(), 1u);
}

// A cancel or a failure takes the request off the pending count just as a grant does. A success
// that arrives afterwards has nothing to match and causes neither a grant nor a save.
TEST_F(Purchases, ACancelledOrFailedPurchaseAnsweredLaterGrantsNothing) {
    Platform::Billing("cash_199");
    Platform::Billing("pig_499");
    ScriptedHost::PostPurchaseCancelled("cash_199");
    ScriptedHost::PostPurchaseFailed("pig_499");
    game.Frame();
    EXPECT_EQ(Platform::PendingPurchaseCount("cash_199"), 0);
    EXPECT_EQ(Platform::PendingPurchaseCount("pig_499"), 0);

    ScriptedHost::PostPurchaseSuccess("cash_199");
    ScriptedHost::PostPurchaseSuccess("pig_499");
    game.Frame();
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(SavedDataManager::playerSave()->record().payedwithrealmoney());
}

// Covers three ways for a listener to go: by the key returned at registration, by its owner, and
// by the destruction of its owner without any unregister call.
TEST_F(Purchases, ListenersGoWithTheirKeyOrTheirOwner) {
    Platform* bridge = Platform::Instance();
    int byKey = 0;
    int byOwner = 0;
    int byDestroyedOwner = 0;
    const engine::ListenerKey key =
        bridge->RegisterOnPurchaseListener(nullptr, [&byKey](const std::string&) { ++byKey; });
    engine::GameObject* owner = game.engine().scene().CreateGameObject("Buyer");
    engine::GameObject* destroyed = game.engine().scene().CreateGameObject("GoneBuyer");
    bridge->RegisterOnPurchaseListener(owner, [&byOwner](const std::string&) { ++byOwner; });
    bridge->RegisterOnPurchaseListener(destroyed,
                                       [&byDestroyedOwner](const std::string&) { ++byDestroyedOwner; });
    bridge->UnRegisterOnPurchaseListener(key);
    bridge->UnRegisterOnPurchaseListener(owner);
    engine::Object::DestroyImmediate(destroyed);

    Platform::Billing("cash_999");
    ScriptedHost::PostPurchaseSuccess("cash_999");
    game.Frame();
    // The fixture's own listener still gets the purchase, which proves it was delivered. The other
    // counters can only grow, so a sum of zero means none of the three ran.
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(byKey + byOwner + byDestroyedOwner, 0);
}

// An unknown product is stopped before it reaches the host, and none of the three answers grants
// anything. Two of them end in the warning about a missing request.
TEST_F(Purchases, UnsolicitedUnknownAndEmptyCallbacksAreIgnored) {
    engine::LogCapture log;
    Platform::Billing("not_a_product");
    EXPECT_EQ(game.host().CountOf("internalBilling"), 0);
    ScriptedHost::PostPurchaseSuccess("cash_999");       // never requested
    ScriptedHost::PostPurchaseSuccess("not_a_product");  // unknown
    ScriptedHost::PostPurchaseSuccess("");
    game.Frame();
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(SavedDataManager::playerSave()->record().payedwithrealmoney());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "without a pending request"), 2);
}

// Pending requests are counted per product and not merely flagged: two requests allow two grants,
// and the third answer is ignored.
TEST_F(Purchases, TwoRequestsOfOneProductAreGrantedTwice) {
    Platform::Billing("pig_199");
    Platform::Billing("pig_199");
    for (int i = 0; i < 3; ++i)
        ScriptedHost::PostPurchaseSuccess("pig_199");
    game.Frame();
    EXPECT_EQ(granted.size(), 2u);
}

// The ready message is queued ahead of the purchase and its listener throws. The error is logged
// and the queue carries on within the same frame, so the purchase behind it is delivered and
// nothing stays queued.
TEST_F(Purchases, AFailingVideoListenerDoesNotLoseThePurchaseAnsweredAfterIt) {
    Platform::OnVideoAdsReadyEvent.Add([] { throw std::runtime_error("ready listener broke"); });
    Platform::Billing("cash_999");
    ScriptedHost::PostVideoReady("rewarded");
    ScriptedHost::PostPurchaseSuccess("cash_999");
    engine::LogCapture log;
    game.Frame();
    EXPECT_EQ(granted, std::vector<std::string>{"cash_999"});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ready listener broke"), 1);
    EXPECT_EQ(engine::HostMessageQueue::Main().size(), 0u);
}

// Boot() leaves start-up for the first frame, so the message is posted while it has not run yet.
// It has to stay queued until then and be delivered exactly once.
TEST(HostBridge, AnswerArrivingBeforeStartUpWaitsInTheQueue) {
    GameHarness game;
    game.Boot();
    int ready = 0;
    Platform::OnVideoAdsReadyEvent.Add([&ready] { ++ready; });
    ScriptedHost::PostVideoReady("rewarded");
    EXPECT_EQ(engine::HostMessageQueue::Main().size(), 1u);
    game.Frame();  // start-up runs in this frame; the answer is delivered after it
    game.Frame();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(engine::HostMessageQueue::Main().size(), 0u);
}

// The second start has to get the pending request back from storage: Billing is not called again,
// yet the answer is granted. The listener is registered after that start because the bridge it
// belongs to is created anew.
TEST(HostBridge, PendingPurchaseSurvivesARestart) {
    GameHarness game;
    game.Start();
    Platform::Billing("welcomepack_999");
    game.Pause();  // the store screen takes over; the app may then be killed
    game.Shutdown();
    game.Start();
    std::vector<std::string> granted;
    Platform::Instance()->RegisterOnPurchaseListener(
        nullptr, [&granted](const std::string& id) { granted.push_back(id); });
    ScriptedHost::PostPurchaseSuccess("welcomepack_999");
    game.Frame();
    EXPECT_EQ(granted, std::vector<std::string>{"welcomepack_999"});
}

// Writes each video outcome to one log, so the tests can check which handlers ran and in which
// order. Each outcome has a lasting event and a one-time slot, and the slot entries are expected
// after the event entries.
class Videos : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.host().video_ready = true;
        Platform::OnRewardGrantedEvent.Add([this] { log.push_back("granted"); });
        Platform::OnVideoAdsSuccessEvent.Add([this] { log.push_back("success"); });
        Platform::OnVideoAdsSkippedEvent.Add([this] { log.push_back("skipped"); });
        Platform::OnVideoAdsFailEvent.Add([this] { log.push_back("fail"); });
        Platform::OnVideoAdsSuccessEventOnce = [this] {
            log.push_back("success once");
            ClearSlots();
        };
        Platform::OnVideoAdsSkippedEventOnce = [this] {
            log.push_back("skipped once");
            ClearSlots();
        };
        Platform::OnVideoAdsFailEventOnce = [this] {
            log.push_back("fail once");
            ClearSlots();
        };
    }
    // A video ends in one outcome and uses one slot. The slots for the other two outcomes would
    // stay armed for a later video, so whichever handler runs empties all three.
    static void ClearSlots() {
        Platform::OnVideoAdsFailEventOnce = nullptr;
        Platform::OnVideoAdsSuccessEventOnce = nullptr;
        Platform::OnVideoAdsSkippedEventOnce = nullptr;
    }
    Machine* machine() { return MachineManager::CurrentMachine(); }

    GameHarness game;
    std::vector<std::string> log;
};

// Follows a video from request to reward. While it is shown the machine is paused and the idle
// interstitial is disabled; closing it undoes both, and the handlers run as granted, success,
// success once. The second close finds no video in progress.
TEST_F(Videos, ClosedVideoRewardsOnceAndResumesTheMachine) {
    // Moves engine time on first, so the finish time checked below cannot match merely because
    // both values are zero.
    game.RunFrames(30);
    Platform::ShowVideoAdsWithReadyCheck("Ads_Reward_Skill");
    EXPECT_EQ(game.host().CountOf("internalShowVideoAds"), 1);
    EXPECT_TRUE(machine()->IsPaused());
    EXPECT_FALSE(AppMain::Instance()->GetIdleInterstitial()->Enabled);
    ScriptedHost::PostVideoClosed();
    ScriptedHost::PostVideoClosed();  // a repeated callback earns nothing more
    game.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"granted", "success", "success once"}));
    EXPECT_FALSE(machine()->IsPaused());
    EXPECT_TRUE(AppMain::Instance()->GetIdleInterstitial()->Enabled);
    EXPECT_EQ(Platform::CurrentLevelVideoCount(), 1);
    EXPECT_FLOAT_EQ(Platform::LastVideoFiniTime, engine::Time::time());
    const auto events = game.host().Events();
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         std::vector<std::string>{"Ads", "Ads_RewardSuccess", "Ads_Reward_SumSuccess"}),
              1);
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         std::vector<std::string>{"Player", "Player_FirstRewardAds", "Level1"}),
              1);
}

// The skip ends the video, so the close that follows belongs to no video and adds neither a reward
// nor a count. The machine resumes after a skip too.
TEST_F(Videos, SkippedVideoGivesNoRewardAndAnUnsolicitedCloseIsIgnored) {
    Platform::ShowVideoAdsWithReadyCheck("Ads_Reward_Skill");
    ScriptedHost::PostVideoSkipped();
    ScriptedHost::PostVideoClosed();
    game.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"skipped", "skipped once"}));
    EXPECT_FALSE(machine()->IsPaused());
    EXPECT_EQ(Platform::CurrentLevelVideoCount(), 0);
    EXPECT_TRUE(SessionManager::start_new_session_on_resume());
}

// The host says no video is ready, so the failure handlers run inside the call itself; the log is
// complete without a frame.
TEST_F(Videos, NotReadyIsReportedLocallyWithoutAskingTheHost) {
    game.host().video_ready = false;
    Platform::ShowVideoAdsWithReadyCheck("Ads_Reward_Skill");
    EXPECT_EQ(log, (std::vector<std::string>{"fail", "fail once"}));
    EXPECT_EQ(ToastHelper::LastToastId(), "8");
    EXPECT_EQ(game.host().CountOf("showToastShort"), 0);  // "8" is the message dialog, not a toast
    EXPECT_EQ(game.host().CountOf("internalShowVideoAds"), 0);
    // Only the message dialog over the main page holds the machine; the video added no pause.
    EXPECT_EQ(machine()->PauseCount(), GUIPopup::ActivatedPopupCount());
}

TEST_F(Videos, ReadyCallbackRaisesTheReadyEvent) {
    int ready = 0;
    Platform::OnVideoAdsReadyEvent.Add([&ready] { ++ready; });
    ScriptedHost::PostVideoReady("rewarded");
    game.Frame();
    EXPECT_EQ(ready, 1);
}

// Without a host a video normally counts as not ready. Test mode turns that round: the ready query
// answers true and the reward is granted within the call, with no posted answer and no frame.
TEST(HostBridge, DeveloperTestModeCompletesVideosAtOnce) {
    GameHarness::Options options;
    options.with_host = false;
    options.test_mode = true;
    GameHarness game(options);
    game.Start();
    int granted = 0;
    Platform::OnRewardGrantedEvent.Add([&granted] { ++granted; });
    EXPECT_TRUE(Platform::IsVideoAdsReady());
    Platform::ShowVideoAdsWithReadyCheck("Ads_Reward_Skill");
    EXPECT_EQ(granted, 1);
}

// The evening flag changes at 19:00 local time, and the loop checks both sides of it.
TEST(HostBridge, NotificationAlarmPassesTheEveningFlag) {
    GameHarness game;
    game.Start();
    for (auto [hour, evening] : {std::pair{19, "true"}, std::pair{18, "false"}}) {
        // The minute is 59 for hour 18 and 0 for hour 19, giving 18:59 and 19:00. The times are
        // built as local and converted, because the clock takes UTC ticks; the outcome then does
        // not depend on the machine's time zone.
        const engine::DateTime local(2024, 3, 5, hour, 59 * (hour == 18), 0, engine::DateTimeKind::Local);
        game.clock().SetUtcTicks(local.ToUniversalTime().Ticks());
        game.host().ClearCalls();
        Platform::SetNotificationAlarm();
        const auto calls = game.host().CallsOf("setNotificationAlarm");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args[0], evening) << hour;
        // The second argument is checked for its range alone, 0 to 10 inclusive.
        const int index = std::stoi(calls[0].args[1]);
        EXPECT_GE(index, 0);
        EXPECT_LE(index, 10);
    }
}

// GetBonusCount gives the index of the bonus that can be collected now, or -1 once today's is
// taken. Day one gives 0 and collecting stores 0; a repeat changes nothing. Moving the server time
// on by XDAY gives 1, and collecting stores 1.
TEST(HostBridge, DailyBonusCountsServerDays) {
    GameHarness game;
    game.Start();
    Platform* bridge = Platform::Instance();
    EXPECT_EQ(bridge->GetBonusCount(), 0);
    bridge->SetBonusCount();
    EXPECT_EQ(bridge->GetBonusAlreadyGot(), 0);
    bridge->SetBonusCount();  // same server day: nothing
    EXPECT_EQ(bridge->GetBonusAlreadyGot(), 0);
    EXPECT_EQ(bridge->GetBonusCount(), -1);
    game.host().server_time += Platform::XDAY;
    EXPECT_EQ(bridge->GetBonusCount(), 1);
    bridge->SetBonusCount();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Platform::BONUS_COUNT_KEY, -1), 1);
}

}  // namespace

namespace {

// The duplicate's object is destroyed inside AddComponent, so the raw pointer must not be used
// after that call. The handle is taken beforehand and turns false once the object is gone, while
// the first bridge stays the instance.
TEST(HostBridge, SecondBridgeWarnsAndRemovesItsObject) {
    GameHarness game;
    game.Start();
    Platform* first = Platform::Instance();
    engine::LogCapture log;
    engine::GameObject* second = game.engine().scene().CreateGameObject("Platform 2");
    engine::Handle<engine::GameObject> second_handle(second);
    second->AddComponent<Platform>();
    EXPECT_FALSE(second_handle);
    EXPECT_EQ(Platform::Instance(), first);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "There is already an instance created (Platform). Destroying new one."),
              1);
}

}  // namespace

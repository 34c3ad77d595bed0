/*
 * Runs rewarded videos from the request to the host's answer and checks what is counted, saved and
 * called back. A test requests a video for a placement, posts a closed or skipped answer through
 * ScriptedHost and runs a frame so that the game handles it. A completed video raises the counters
 * of its placement and the global one, which are read back from the player's save, and then runs
 * the callbacks in a fixed order. Skipped, repeated and unrequested answers must leave all of that
 * untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"
#include "hud/toasts/ToastHelper.h"
#include "store/ads/IncentiveManager.h"
#include "store/ads/IncentivizedInfo.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// The default of -1 stands for a key that was never written, so a test can tell a placement that
// has not been counted from one with a stored count of 0.
int SavedInt(const std::string& key) {
    return SavedDataManager::playerSave()->get_int(key, -1);
}

DateTime SavedDate(const std::string& key) {
    return SavedDataManager::playerSave()->get_date(key, DateTime::MinValue());
}

class RewardedVideos : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        game.host().video_ready = true;
        videos = IncentiveManager::Instance();
        ASSERT_NE(videos, nullptr);
    }
    /// Requests a video for `placement` and lets the host complete it.
    void Watch(IncentVideoPlacement placement) {
        // The order matters: an answer posted before the request would belong to no video and
        // count nothing. The frame afterwards is where the posted answer takes effect.
        videos->show_incentivized(placement, "Ads_Test");
        ScriptedHost::PostVideoClosed();
        game.Frame();
    }
    static std::string Times(IncentVideoPlacement p) {
        return Incentivized::KeyOf(p, "FrequencyCapTimesShown");
    }

    GameHarness game;
    IncentiveManager* videos = nullptr;
};

TEST_F(RewardedVideos, CompletedVideosCountOnTheirPlacementWithinItsWindow) {
    Watch(IncentVideoPlacement::FreePremium);
    Watch(IncentVideoPlacement::FreePremium);
    EXPECT_EQ(SavedInt(Times(IncentVideoPlacement::FreePremium)), 2);
    EXPECT_EQ(SavedInt(IncentivizedInfo::GLOBAL_TIMES_SHOWN_KEY), 2);
    EXPECT_EQ(SavedInt(Times(IncentVideoPlacement::SlotSpins)), -1);
    const DateTime first_window_end =
        SavedDate(Incentivized::KeyOf(IncentVideoPlacement::FreePremium, "FrequencyCapResetDate"));
    // The window starts with the first completed video, and the second one does not move its end.
    // Comparing for exact equality relies on the harness clock standing still unless
    // AdvanceWallClock moves it.
    EXPECT_EQ(first_window_end, DateTime::Now().AddHours(24));
    EXPECT_EQ(SavedDate(Incentivized::KeyOf(IncentVideoPlacement::FreePremium, "LastShownDate")),
              DateTime::Now());

    // After the window's end a completed video starts a new window.
    game.AdvanceWallClock(TimeSpan::FromHours(25));
    // 25 hours lie past the 24-hour window, so this third video is counted as 1 and not 3, and the
    // reset date moves on. CompletedCount() knows no window and goes on to 3.
    Watch(IncentVideoPlacement::FreePremium);
    EXPECT_EQ(SavedInt(Times(IncentVideoPlacement::FreePremium)), 1);
    EXPECT_EQ(SavedDate(Incentivized::KeyOf(IncentVideoPlacement::FreePremium, "FrequencyCapResetDate")),
              DateTime::Now().AddHours(24));
    EXPECT_EQ(videos->CompletedCount(), 3);
}

TEST_F(RewardedVideos, ACapReachedStillLeavesThePlacementAvailableAndARowlessOneIsNot) {
    Incentivized* ftue = IncentivizedInfo::get_placement(IncentVideoPlacement::FTUE);
    ASSERT_NE(ftue, nullptr);
    // The test needs a cap that two videos exceed, so it stops here if the configured row has
    // another value.
    ASSERT_EQ(ftue->FrequencyCap, 1);
    Watch(IncentVideoPlacement::FTUE);
    Watch(IncentVideoPlacement::FTUE);
    EXPECT_EQ(ftue->FrequencyCapTimesShown, 2);
    // Availability depends on the placement having a row and not on its cap: FTUE stands at 2
    // shown against a cap of 1 and is still available, while SpinWheel has no row and is not.
    EXPECT_TRUE(IncentivizedInfo::placement_available(IncentVideoPlacement::FTUE));
    EXPECT_FALSE(IncentivizedInfo::placement_available(IncentVideoPlacement::SpinWheel));
    EXPECT_FALSE(IncentivizedInfo::placement_available(IncentVideoPlacement::Invalid));
}

TEST_F(RewardedVideos, CountersSurviveARestart) {
    Watch(IncentVideoPlacement::SlotSpins);
    game.Restart();
    game.RunUntilLoaded();
    // The record is looked up after the restart, so the 1 read from it must have come out of the
    // save.
    const Incentivized* slot = IncentivizedInfo::get_placement(IncentVideoPlacement::SlotSpins);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->FrequencyCapTimesShown, 1);
    EXPECT_EQ(IncentivizedInfo::Instance()->GlobalFrequencyCapTimesShown, 1);
}

TEST_F(RewardedVideos, HostileAnswersCountAndGrantNothing) {
    int slot_calls = 0;
    // The callback is set once for all three parts. The first two complete no video and must leave
    // it in place, which is why the call count goes 0, 0, 1.
    Platform::OnVideoAdsSuccessEventOnce = [&slot_calls] { ++slot_calls; };
    // A reward for a video never started.
    ScriptedHost::PostVideoClosed();
    game.Frame();
    EXPECT_EQ(slot_calls, 0);
    EXPECT_EQ(SavedInt(IncentivizedInfo::GLOBAL_TIMES_SHOWN_KEY), -1);
    // A skipped video counts nothing; a second answer for the same video is ignored.
    videos->show_incentivized(IncentVideoPlacement::SlotSpins, "Ads_Test");
    // The first answer settles the request. The closed answer behind it finds no video waiting and
    // is handled like one for a video never started.
    ScriptedHost::PostVideoSkipped();
    ScriptedHost::PostVideoClosed();
    game.Frame();
    EXPECT_EQ(slot_calls, 0);
    EXPECT_EQ(SavedInt(Times(IncentVideoPlacement::SlotSpins)), -1);
    // A repeated closed answer pays once.
    videos->show_incentivized(IncentVideoPlacement::SlotSpins, "Ads_Test");
    ScriptedHost::PostVideoClosed();
    ScriptedHost::PostVideoClosed();
    game.Frame();
    EXPECT_EQ(slot_calls, 1);
    EXPECT_EQ(SavedInt(Times(IncentVideoPlacement::SlotSpins)), 1);
}

TEST_F(RewardedVideos, CompletionRunsTheCountTheItemTheEventAndTheSlotInThatOrder) {
    std::vector<std::string> order;
    engine::GameObject* owner = game.engine().scene().CreateGameObject("Requester");
    VideoRequester item{engine::Handle<engine::Object>(owner), [&order] { order.push_back("item"); },
                        [&order] { order.push_back("item failed"); }};
    Platform::OnRewardGrantedEvent.Add([&order] {
        // Added after the placements' own listener: the video is counted by now.
        const Incentivized* skill = IncentivizedInfo::get_placement(IncentVideoPlacement::SkillToast);
        order.push_back(skill && skill->FrequencyCapTimesShown == 1 ? "granted" : "granted uncounted");
    });
    IncentiveManager::on_video_complete_event.Add([&order](IncentVideoPlacement p) {
        order.push_back(p == IncentVideoPlacement::Invalid ? "complete(-1)" : "complete(?)");
    });
    Platform::OnVideoAdsSuccessEventOnce = [&order] { order.push_back("slot"); };
    videos->show_incentivized(IncentVideoPlacement::SkillToast, &item, "Ads_Reward_Skill");
    ScriptedHost::PostVideoClosed();
    game.Frame();
    // The missing "item failed" shows that only the success callback ran. The event carries
    // Invalid instead of SkillToast, so a listener cannot learn the placement from its argument.
    EXPECT_EQ(order, (std::vector<std::string>{"granted", "item", "complete(-1)", "slot"}));
    EXPECT_EQ(IncentivizedInfo::LastPlacementShown(), IncentVideoPlacement::Invalid);
}

TEST_F(RewardedVideos, NoVideoReadyTellsTheItemAndThePlayer) {
    game.host().video_ready = false;
    int failed = 0, completed = 0;
    engine::GameObject* owner = game.engine().scene().CreateGameObject("Requester");
    VideoRequester item{engine::Handle<engine::Object>(owner), [&completed] { ++completed; },
                        [&failed] { ++failed; }};
    videos->show_incentivized(IncentVideoPlacement::PrizelineSpawn, &item, "Ads_Test");
    // The failure is reported inside the call itself: no frame has run since the request.
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ToastHelper::LastToastId(), "8");
    EXPECT_EQ(game.host().CountOf("internalShowVideoAds"), 0);
    // The failed request stays remembered and the next completed video of a rowless placement counts
    // on it, as the counters are kept.
    game.host().video_ready = true;
    videos->show_incentivized(IncentVideoPlacement::SpinWheel, "Ads_Test");
    ScriptedHost::PostVideoClosed();
    game.Frame();
    // Only the placement is remembered from the failed request. Its item was already told of the
    // failure and must not hear of the later video.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(SavedInt(Times(IncentVideoPlacement::PrizelineSpawn)), 1);
}

TEST_F(RewardedVideos, AnItemDestroyedBeforeTheAnswerIsToldNothing) {
    int completed = 0;
    engine::GameObject* owner = game.engine().scene().CreateGameObject("Requester");
    VideoRequester item{engine::Handle<engine::Object>(owner), [&completed] { ++completed; }, nullptr};
    videos->show_incentivized(IncentVideoPlacement::SkillToast, &item, "Ads_Test");
    // The requester holds its owner through a handle, and destroying the owner leaves that handle
    // without an object. The callback is then skipped, though the video itself still counts as
    // completed.
    engine::Object::DestroyImmediate(owner);
    ScriptedHost::PostVideoClosed();
    game.Frame();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(videos->CompletedCount(), 1);
}

TEST(RewardedVideoTable, AMissingGlobalRowNeverStopsTheSetUp) {
    GameHarness game;
    game.Start();
    // This is the shared table itself, taken by reference, so the row is really gone when
    // Initialize reads it. The set-up has to be torn down first because Start has already run it
    // with the full table.
    auto& rows = DataManager::incentiveDataList;
    std::erase_if(rows,
                  [](const RowPtr<IncentVideoData>& r) { return r->type == IncentVideoPlacement::Global; });
    IncentivizedInfo* info = IncentivizedInfo::Instance();
    info->Teardown();
    // Capturing starts just before Initialize, so the one expected warning belongs to this set-up
    // alone.
    engine::LogCapture log;
    EXPECT_NO_THROW(info->Initialize());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no Global row"), 1);
    EXPECT_EQ(info->GlobalFrequencyCap, 0);
    EXPECT_TRUE(IncentivizedInfo::placement_available(IncentVideoPlacement::FreePremium));
}

}  // namespace

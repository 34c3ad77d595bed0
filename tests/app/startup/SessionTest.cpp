/*
 * Drives the whole game through GameHarness and checks how pausing, resuming, quitting and
 * restarting change the saved session count, the play time and the new-player and first-day flags.
 * The count is read back from PlayerPrefs, while a small recorder, hooked up after Start, collects
 * the pause, resume and clean-up events. Showing a video ad beforehand turns the next pause and
 * resume into a continuation of the running session; without it they open a new one.
 */
#include <gtest/gtest.h>

#include "app/host/Platform.h"
#include "app/startup/SessionManager.h"
#include "root/startup/StateScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/GameHarness.h"

using engine::PlayerPrefs;

namespace {

// The handlers capture this, so what they record lands in the very object Listen was called on.
struct SessionEvents {
    std::vector<bool> pauses, resumes;
    int clean_ups = 0;
    void Listen() {
        SessionManager::OnApplicationPauseEvent().Add([this](bool v) { pauses.push_back(v); });
        SessionManager::OnApplicationResumeEvent().Add([this](bool v) { resumes.push_back(v); });
        SessionManager::OnNewSessionCleanUpEvent().Add([this] { ++clean_ups; });
    }
};

int Sessions() {
    return PlayerPrefs::GetInt(SessionManager::SESSION_NUMBER_SAVE_KEY, 0);
}

TEST(Sessions, LaunchCountsOneAndAPlainPauseResumeCountsAnother) {
    GameHarness game;
    game.Start();
    EXPECT_EQ(Sessions(), 1);
    SessionEvents events;
    events.Listen();
    EXPECT_TRUE(StateScript::IsNewPlayer());
    game.Pause();
    EXPECT_FALSE(StateScript::IsNewPlayer());  // the clean-up ends the new player's state
    game.Resume();
    EXPECT_EQ(Sessions(), 2);
    // The flag sent with both events is true when the resume opens a new session; after a video ad
    // it is false.
    EXPECT_EQ(events.pauses, std::vector<bool>{true});
    EXPECT_EQ(events.resumes, std::vector<bool>{true});
    EXPECT_EQ(events.clean_ups, 1);
}

TEST(Sessions, ReturningFromARewardedVideoIsNotANewSession) {
    GameHarness game;
    game.Start();
    game.host().video_ready = true;
    SessionEvents events;
    events.Listen();
    Platform::ShowVideoAdsWithReadyCheck("Ads_Reward_Skill");
    EXPECT_FALSE(SessionManager::start_new_session_on_resume());
    game.Pause();
    game.Resume();
    EXPECT_EQ(Sessions(), 1);
    EXPECT_EQ(events.pauses, std::vector<bool>{false});
    EXPECT_EQ(events.resumes, std::vector<bool>{false});
    EXPECT_EQ(events.clean_ups, 0);
    EXPECT_TRUE(SessionManager::start_new_session_on_resume());
    EXPECT_TRUE(StateScript::IsNewPlayer());
}

TEST(Sessions, PlayTimeAndCountSurviveARestart) {
    GameHarness game;
    game.Start();
    game.RunFrames(120, 0.25);  // 30 s of real time
    game.Restart();
    EXPECT_EQ(Sessions(), 2);
    // The window of 29.95 to 30.55 accepts the 30 s of frames plus up to two more quarter-second
    // frames.
    EXPECT_NEAR(SessionManager::TotalSecondsInGame(), 30.25f, 0.3f);
}

}  // namespace

namespace {

TEST(PlayerState, NewPlayerBecomesReturningAtTheFirstPauseIntoANewSession) {
    GameHarness game;
    game.Start();
    EXPECT_TRUE(StateScript::IsNewPlayer());
    EXPECT_TRUE(StateScript::IsFirstDay());
    Platform::ShowVideoAds("Ads_Reward_Skill");  // a video pause does not end the new player
    game.Pause();
    EXPECT_TRUE(StateScript::IsNewPlayer());
    game.Resume();
    game.Pause();
    EXPECT_FALSE(StateScript::IsNewPlayer());
}

struct FirstDayCase {
    const char* name;
    engine::TimeSpan since_first_start;
    bool first_day;
};

class FirstDay : public ::testing::TestWithParam<FirstDayCase> {};

TEST_P(FirstDay, IsUnder24HoursSinceTheFirstStart) {
    GameHarness game;
    game.Start();
    game.Pause();  // the log-off date makes the next start a returning player's
    game.Quit();
    game.AdvanceWallClock(GetParam().since_first_start);
    game.Start();
    EXPECT_FALSE(StateScript::IsNewPlayer());
    EXPECT_EQ(StateScript::IsFirstDay(), GetParam().first_day);
}

// The limit itself is excluded: 23 * 60 + 59 = 1439 minutes still counts as the first day, 1440
// does not.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstDay,
    ::testing::Values(FirstDayCase{"Under", engine::TimeSpan::FromMinutes(23 * 60 + 59), true},
                      FirstDayCase{"Exactly24Hours", engine::TimeSpan::FromHours(24), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

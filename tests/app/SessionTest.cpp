/*
 * Checks how sessions are counted, using a game harness that can pause, resume and restart. A
 * plain pause and resume starts a new session, a return from a rewarded video does not, and the
 * count and play time outlast a restart.
 */
#include <gtest/gtest.h>

#include "app/Platform.h"
#include "app/SessionManager.h"
#include "app/StateScript.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/support/GameHarness.h"

using engine::PlayerPrefs;

namespace {

struct SessionEvents {
    std::vector<bool> pauses, resumes;
    int clean_ups = 0;
    // The tests call this after Start, so the lists hold nothing from the launch itself.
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
    // Showing the video turns off the next new session, which is why the pause and resume below
    // report false; the resume turns it on again.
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
    // The first launch and the restart count one each.
    EXPECT_EQ(Sessions(), 2);
    // 120 frames of 0.25 s make 30 s. The tolerance accepts 29.95 to 30.55, which leaves room for
    // about two extra frames.
    EXPECT_NEAR(SessionManager::TotalSecondsInGame(), 30.25f, 0.3f);
}

}  // namespace

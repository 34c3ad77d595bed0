/*
 * Checks the way from the boot loader to the finished loading cover. The boot loader leaves its
 * percent in the player preferences, `ResumePercent` turns the stored fraction back into a whole
 * number, and the cover counts on from there to 100. Two tests call the sizing and percent
 * functions alone, while the others run a started game frame by frame. A new player enters as soon
 * as the bar is full, and a returning one first sees the cover fade over the welcome dialog.
 */
#include <gtest/gtest.h>

#include "app/gui/GUIManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UILabel.h"
#include "hud/page/Loading.h"
#include "hud/page/LoadingCosmetic.h"
#include "tests/support/GameHarness.h"

namespace {

// The picture keeps its proportions and gets a margin of 4 in width and 2 in height. For 2276 x
// 1280 the larger factor wins: 2276/720 is about 3.161, 1280 times that is about 4046, and the
// margin makes it 4048.
TEST(LoadingScreens, TheBackgroundCoversOrFitsTheScreenFromTheDesignSize) {
    struct Case {
        float width, height;
        int expect_w, expect_h;
    };
    // The design size itself; smaller in both directions (fits, factor 0.75); a wide window (covers).
    for (const Case& c :
         {Case{720, 1280, 724, 1282}, Case{540, 960, 544, 962}, Case{2276, 1280, 2280, 4048}}) {
        const LoadingBackgroundSize size = SizeLoadingBackground(c.width, c.height, 720, 1280);
        EXPECT_EQ(size.width, c.expect_w) << c.width;
        EXPECT_EQ(size.height, c.expect_h) << c.width;
    }
}

// Many of these fractions have no exact float form, so simply cutting off the decimals could land
// one percent too low. A stored value above 1, such as 3.0, is held at 100.
TEST(LoadingScreens, TheStoredPercentResumesWithoutLosingAStep) {
    EXPECT_EQ(ResumePercent(0.9f), 90);
    EXPECT_EQ(ResumePercent(0.0f), 0);
    for (int percent = 60; percent <= 90; ++percent)
        EXPECT_EQ(ResumePercent(static_cast<float>(percent) / 100.0f), percent) << percent;
    EXPECT_EQ(ResumePercent(3.0f), 100);
}

TEST(LoadingScreens, ANewPlayerEntersOnTheFrameTheBarIsFullWithoutAWelcome) {
    GameHarness game;
    // The boot screen stopped at 90 %.
    game.options().before_start = [](engine::Scene&) {
        // The value has to be stored before the game starts, because the cover takes its starting
        // percent from it.
        engine::PlayerPrefs::SetFloat(LoadingCosmetic::LOADING_PERCENT_KEY, 0.9f);
    };
    game.Start();
    LoadingCosmetic* cover = GUIManager::LoadingCosmetic();
    ASSERT_NE(cover, nullptr);
    int frames = 0;
    // The limit of 200 frames turns a cover that never completes into a failed check instead of an
    // endless loop.
    while (!cover->IsComplete() && frames < 200) {
        game.Frame();
        ++frames;
    }
    EXPECT_TRUE(cover->IsComplete());
    // Ten steps lead from 90 to 100 at one percent a frame; the bound leaves two frames to spare.
    EXPECT_LE(frames, 12);  // 91 .. 100
    EXPECT_EQ(cover->loadingProgress.get()->text(), "100 %");
    WelcomeBackDialog* welcome = GUIManager::WelcomeBackDialog();
    // The dialog may be missing altogether; it just must not be open.
    EXPECT_TRUE(!welcome || !welcome->enabled());
}

TEST(LoadingScreens, AReturningPlayerIsWelcomedBehindTheFadingCover) {
    GameHarness game;
    game.Start();
    game.RunUntilLoaded();
    game.Restart();  // the same save: now a returning player
    LoadingCosmetic* cover = GUIManager::LoadingCosmetic();
    ASSERT_NE(cover, nullptr);
    bool escape_locked_throughout = true;
    int frames = 0;
    while (cover->Percent() < 100 && frames < 200) {
        // The lock is sampled before each frame and one miss keeps the flag false, so a brief
        // unlock in the middle is caught too.
        escape_locked_throughout = escape_locked_throughout && GUIManager::LockEscapeButton;
        game.Frame();
        ++frames;
    }
    EXPECT_TRUE(escape_locked_throughout);
    WelcomeBackDialog* welcome = GUIManager::WelcomeBackDialog();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->enabled());
    // The cover fades over the dialog for 0.3 s and completes at the end of the fade: until then the
    // back key stays locked and the loading-complete event waits.
    int completions = 0;
    // The handler joins when the bar is full but the fade still runs, so it sees the completion.
    // It refers to a local counter and is therefore removed before the test ends.
    const auto key = LoadingCosmetic::onLoadingCompleteEvent.Add([&completions] { ++completions; });
    EXPECT_TRUE(cover->IsFading());
    EXPECT_FALSE(cover->IsComplete());
    double faded = 0.0;
    while (!cover->IsComplete() && faded < 1.0) {
        EXPECT_TRUE(GUIManager::LockEscapeButton) << faded;
        EXPECT_TRUE(cover->gameObject()->activeSelf()) << faded;
        game.Frame();
        faded += GameHarness::kFrame;
    }
    EXPECT_TRUE(cover->IsComplete());
    // Time is counted in whole frames, hence the allowance of two frames around the fade time.
    EXPECT_NEAR(faded, LoadingCosmetic::kFadeSeconds, 2.0 * GameHarness::kFrame);
    EXPECT_FALSE(cover->IsFading());
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    EXPECT_TRUE(welcome->enabled());
    // The extra half second would reveal a second completion event.
    game.RunSeconds(0.5);
    EXPECT_EQ(completions, 1);
    LoadingCosmetic::onLoadingCompleteEvent.Remove(key);
}

TEST(LoadingScreens, TheBootLoaderCountsToItsTargetAndLeavesItsPercent) {
    GameHarness game;
    game.Start();
    // The loader is added by hand to a game that is already running, so its count can be watched
    // apart from the normal start.
    engine::GameObject* go = game.engine().scene().CreateGameObject("Loading");
    auto* loader = go->AddComponent<Loading>();
    for (int i = 0; i < 120; ++i)
        game.Frame();
    EXPECT_TRUE(loader->ReadyToSwitch());
    // The exact target is not fixed here, only its range; the displayed value is compared with
    // whatever target the loader chose.
    EXPECT_GE(loader->Target(), Loading::kMinTarget);
    EXPECT_LE(loader->Target(), Loading::kMaxTarget);
    EXPECT_EQ(loader->displayProgress, loader->Target());
    // The number is copied first, because the loader no longer exists after the next line.
    const int reached = loader->displayProgress;
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(ResumePercent(engine::PlayerPrefs::GetFloat(LoadingCosmetic::LOADING_PERCENT_KEY, 0.0f)),
              reached);
}

}  // namespace

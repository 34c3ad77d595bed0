/*
 * Starts the whole game in a test harness and checks the start-up sequence through its log lines.
 * The main list runs in a fixed order during the start. The deferred list follows after the first
 * frame for a new player, or after the welcome-back dialog for a returning one. An exception in a
 * main step ends the sequence and is reported to the host once. The one-second tick of the running
 * game is checked at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "root/startup/AppMain.h"
#include "app/startup/GameSpeed.h"
#include "root/startup/StateScript.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/save/SavedDataManager.h"
#include "hud/page/LoadingCosmetic.h"
#include "hud/page/MainPage.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemCollector.h"
#include "machine/field/ItemHandler.h"
#include "prizes/badges/BadgeManager.h"
#include "tests/support/GameHarness.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// rfind with position 0 matches only at the very start of a line, so this is a starts-with test.
// What follows the prefix is returned, in log order.
std::vector<std::string> LinesWithPrefix(const LogCapture& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : log.entries())
        if (entry.text.rfind(prefix, 0) == 0)
            out.push_back(entry.text.substr(prefix.size()));
    return out;
}

// Compared entry by entry with the log, so a step added, removed or moved in the start-up must be
// changed here too. BadgeManager is the 16th entry, and the failure test below relies on that
// number.
const std::vector<std::string> kStartupList = {
    "DataManager.LoadData",
    "ServiceLocator",
    "PendingRewardManager",
    "LogoffTimeTracking.Init",
    "SpawnPoolManager",
    "Progression",
    "PiggyBankManager",
    "BonusSystem",
    "GameSpeed.init",
    "BoostManager",
    "PrizeManager",
    "RegenManager",
    "IncentivizedInfo",
    "StateScript",
    "ShakeSystem",
    "BadgeManager",
    "SpecialCollectEffectManager",
    "CoinDropSystem",
    "SetupMachine",
    "MachineManager",
    "CoinTowerCreator",
    "SaveOnPauseAndQuit",
    "WelcomeBackHook",
    "TutorialManager",
    "OfferPackManager",
    "IncentiveManager",
    "FTUESpawnManager",
    "IAPManager",
    "GUIManager",
    "ChestManager",
    "DailyQuestManager",
    "TimeManager",
    "MainPage.Show",
    "BonusItemSlideInButtonsManager.load_bonus_buttons",
    "onPlayerLogInEvent",
    "CollectResourcesManager",
    "RewardBoxManager",
    "PerspectiveChestManager",
};

// Must match the deferred steps in order and number; the later tests use its size to show that the
// list ran exactly once.
const std::vector<std::string> kDeferredList = {
    "PopupManager.init",    "BadgeSpawnTimer",   "CoinBonusSystem",       "EarthquakeSystem",
    "PrizelineSpawnEffect", "CoinEffectGiant",   "CoinEffectShower.init", "CoinEffectDropGiant.init",
    "CoinEffectGift",       "MysteryBoxManager",
};

/// Records, at the end of each frame's updates, whether the deferred start-up has finished.
class DoneProbe : public engine::Component {
    DECLARE_COMPONENT(DoneProbe)
public:
    std::vector<bool> seen_in_late_update;
    void LateUpdate() override {
        // Counts as not finished while AppMain has no instance yet, so the probe can run from the
        // very first frame.
        seen_in_late_update.push_back(AppMain::Instance() && AppMain::Instance()->IsDoneInitializing());
    }
};

/// A badge manager whose set-up fails, as a broken manager would.
class FailingBadgeManager : public BadgeManager {
    DECLARE_COMPONENT(FailingBadgeManager)
protected:
    // Throws from the set-up hook itself, so the failure arises inside the BadgeManager step of
    // the start-up list.
    void AttemptToInitialize() override { throw std::runtime_error("badge boards are broken"); }
};

TEST(Startup, RunsTheStartUpListInItsOrder) {
    GameHarness game;
    // Has to exist before Start, because the lines to be compared are written during that call.
    LogCapture log;
    game.Start();
    EXPECT_EQ(LinesWithPrefix(log, "Start-up: "), kStartupList);
    EXPECT_EQ(LinesWithPrefix(log, "Deferred start-up: "), kDeferredList);
    EXPECT_EQ(log.Count(LogLevel::Info, "--- Post Machine Load Run Once Begin ---"), 1);
    ASSERT_NE(AppMain::Instance(), nullptr);
    EXPECT_TRUE(AppMain::Instance()->IsStartupComplete());
    EXPECT_TRUE(AppMain::Instance()->IsInitialized());
}

TEST(Startup, SetsUpMachineItemHubsGameSpeedAndMainPage) {
    GameHarness game;
    game.Start();
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->Identifier(), "Tolvane");
    EXPECT_EQ(machine->object_name(), "Tolvane(Clone)");
    EXPECT_TRUE(machine->IsInitialized());
    EXPECT_TRUE(ItemHandler::Instance()->is_initialized());
    EXPECT_EQ(ItemCollector::Instance()->interface_count(), 4u);
    // The game runs at a speed of 0.9, which scales time while the fixed step stays at 0.02. The
    // tick test below calculates with this factor.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.9f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(GameSpeed::Speed(), 0.9f);
    EXPECT_EQ(GUIPage::CurrentPage(), GUIManager::MainPage());
    EXPECT_EQ(GUIManager::CurrentGUIMode(), GUIMode::Main);
    ASSERT_NE(SavedDataManager::playerSave(), nullptr);
    // The new player's first-start analytics.
    const auto events = game.host().Events();
    EXPECT_NE(
        std::find(events.begin(), events.end(), std::vector<std::string>{"Player", "Player_level", "Level1"}),
        events.end());
    EXPECT_NE(std::find(events.begin(), events.end(),
                        std::vector<std::string>{"Player", "Player_VIPLevel", "Level1"}),
              events.end());
}

TEST(Startup, ExceptionInOneModuleSkipsTheRestAndIsReportedOnce) {
    GameHarness game;
    // Runs before the game's own start-up. The stock manager is removed first, so the failing one
    // can take its place under the same name.
    game.options().before_start = [](engine::Scene& scene) {
        engine::Object::DestroyImmediate(scene.Find("BadgeManager"));
        scene.CreateGameObject("BadgeManager")->AddComponent<FailingBadgeManager>();
    };
    LogCapture log;
    game.Start();
    // Further frames give a wrongly repeated error, or a deferred list that starts after all, the
    // chance to show up.
    game.RunFrames(5);

    const auto steps = LinesWithPrefix(log, "Start-up: ");
    ASSERT_FALSE(steps.empty());
    // A step is logged before it runs, so the failing one is the last line and is included in the
    // 16.
    EXPECT_EQ(steps.back(), "BadgeManager");
    EXPECT_EQ(steps.size(), 16u);
    EXPECT_EQ(log.Count(LogLevel::Error, "badge boards are broken"), 1);
    const auto errors = game.host().CallsOf("flurryLogError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].args, (std::vector<std::string>{"Error", "Initialize", "badge boards are broken"}));
    EXPECT_FALSE(AppMain::Instance()->IsStartupComplete());
    // A new player's failure before the machine load leaves the deferred start-up unstarted.
    EXPECT_FALSE(AppMain::Instance()->IsDoneInitializing());
    // SetupMachine and MachineManager come after BadgeManager in the list, so no machine was made.
    EXPECT_EQ(MachineManager::CurrentMachine(), nullptr);
}

TEST(Startup, DeferredListRunsOnceAfterOneEndOfFrameForANewPlayer) {
    GameHarness game;
    DoneProbe* probe = nullptr;
    // The callback runs inside Start and fills the pointer through the reference, hence the null
    // check only after that call.
    game.options().before_start = [&probe](engine::Scene& scene) {
        probe = scene.CreateGameObject("probe")->AddComponent<DoneProbe>();
    };
    LogCapture log;
    game.Start();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(StateScript::IsNewPlayer());
    // Start ran exactly one frame of updates. The probe saw the deferred list unfinished in it,
    // yet it is done when Start returns, so it ran after that frame's LateUpdate.
    ASSERT_EQ(probe->seen_in_late_update.size(), 1u);
    EXPECT_FALSE(probe->seen_in_late_update[0]);  // not yet inside the start-up frame
    EXPECT_TRUE(AppMain::Instance()->IsDoneInitializing());
    // Once start-up is done, the item queues are processed once per frame, so three frames add
    // exactly 3. The returning player's test sees 0 before that point.
    const int queues_before = ItemHandler::Instance()->process_count();
    game.RunFrames(3);
    EXPECT_EQ(ItemHandler::Instance()->process_count(), queues_before + 3);
    EXPECT_EQ(LinesWithPrefix(log, "Deferred start-up: ").size(), kDeferredList.size());
}

TEST(Startup, DeferredListWaitsForTheWelcomeBackDialogForAReturningPlayer) {
    GameHarness game;
    game.Start();
    game.RunUntilLoaded();
    game.Pause();  // writes the log-off date: the next start is a returning player's
    game.Quit();

    // Created after the first session has ended, so the deferred lines of that session are not
    // counted with those of the second.
    LogCapture log;
    // The same harness is started again and so finds the save of the first session, which makes
    // the player a returning one.
    game.Start();
    EXPECT_FALSE(StateScript::IsNewPlayer());
    EXPECT_FALSE(AppMain::Instance()->IsDoneInitializing());
    EXPECT_TRUE(LinesWithPrefix(log, "Deferred start-up: ").empty());
    EXPECT_EQ(ItemHandler::Instance()->process_count(), 0);

    game.RunUntilLoaded();
    EXPECT_TRUE(GUIManager::LoadingCosmetic()->IsComplete());
    EXPECT_TRUE(AppMain::Instance()->IsDoneInitializing());
    EXPECT_EQ(LinesWithPrefix(log, "Deferred start-up: "), kDeferredList);

    // A second showing of the dialog does not run the list again.
    GUIManager::WelcomeBackDialog()->Show(0);
    game.RunFrames(2);
    EXPECT_EQ(LinesWithPrefix(log, "Deferred start-up: ").size(), kDeferredList.size());
}

TEST(Startup, OneSecondTickDropsTheExcessAndNeedsMoreThanOneSecond) {
    GameHarness game;
    game.Start();
    // Raised so that the long frames below, of about 0.67 and 1.0 real seconds, are not cut down
    // to the maximum frame time.
    engine::Time::set_maximumDeltaTime(2.0f);
    int ticks = 0;
    AppMain::OnTimeChangeEvent.Add([&ticks] { ++ticks; });
    // Divided by the time scale of 0.9, so that each frame advances scaled time by 0.6 s.
    const double real_for_scaled_0_6 = 0.6 / 0.9;
    std::vector<int> after_frame;
    for (int i = 0; i < 5; ++i) {
        game.Frame(real_for_scaled_0_6);
        after_frame.push_back(ticks);
    }
    // The count goes 0.6, then 1.2, which ticks and restarts at 0 without the extra 0.2, then 0.6,
    // then 1.2 with the second tick, then 0.6. That gives 0, 1, 1, 2, 2.
    EXPECT_EQ(after_frame, (std::vector<int>{0, 1, 1, 2, 2}));
    // The tick follows scaled time, so ten real seconds at a scale of 0 add no tick.
    engine::Time::set_timeScale(0.0f);
    game.RunFrames(10, 1.0);
    EXPECT_EQ(ticks, 2);
}

}  // namespace

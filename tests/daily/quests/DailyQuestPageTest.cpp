#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/DashPointItem.h"
#include "daily/quests/GUIDailyQuestButton.h"
#include "daily/quests/QuestBase.h"
#include "daily/quests/QuestItem.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "engine/ui/UIButton.h"
#include "hud/page/MainPage.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "tests/support/GameHarness.h"

namespace {

RowPtr<QuestData> Row(QuestType type, int target, int advance_target = 0) {
    auto row = std::make_shared<QuestData>();
    row->id = "page_test";
    row->quest_type = type;
    row->group_id = 99;
    row->target = target;
    row->unlock_level_max = 9999;
    row->advance_quest_target = advance_target;
    return row;
}

TEST(QuestRow, ShowsMinutesForPlayTimeAndCountsForEverythingElse) {
    auto minutes = QuestBase::Create(Row(QuestType::GameDuration, 30), 0, 12, false);
    auto coins = QuestBase::Create(Row(QuestType::CollectCoins, 30), 0, 12, false);
    EXPECT_EQ(QuestItem::ProgressText(*minutes), "12/30 min");
    EXPECT_EQ(QuestItem::ProgressText(*coins), "12/30");
}

TEST(QuestRow, TheNormalTargetSitsAtItsShareOfAnAdvanceBar) {
    auto quest = QuestBase::Create(Row(QuestType::Shake, 10, 40), 0, 0, true);
    EXPECT_FLOAT_EQ(QuestItem::NormalTargetFraction(*quest), 0.25f);
}

TEST(QuestRow, RowsSortClaimableFirstAndClaimedLast) {
    struct Case {
        bool advance;
        int value;
        bool claimed;
        int priority;
    };
    const std::vector<Case> cases = {
        {true, 40, false, 0}, {false, 10, false, 1}, {true, 20, false, 2},
        {false, 3, false, 3}, {false, 10, true, 4},  {true, 40, true, 4},
    };
    for (const Case& c : cases) {
        auto quest = QuestBase::Create(Row(QuestType::Shake, 10, 40), 0, c.value, c.advance);
        quest->set_IsClaimed(c.claimed);
        EXPECT_EQ(QuestItem::SortPriorityOf(*quest), c.priority)
            << "advance " << c.advance << ", value " << c.value << ", claimed " << c.claimed;
    }
}

/// The booted game at level 12 with tutorials off and a fresh set.
class DailyQuestPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        TutorialManager::TutorialsEnabled = false;
        Progression::Instance()->set_CurrentLevel(12);
        quests().GenerateRandomQuests();
        page = dynamic_cast<DailyQuestPage*>(GUIManager::DailyQuestPage());
        popout = GUIDailyQuestButton::Current();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(popout, nullptr);
        popout->HideChest();
        game.RunSeconds(0.5);
    }
    static DailyQuestManager& quests() { return *DailyQuestManager::Instance(); }
    DashPointItem& dash() { return *page->DashPointItem(); }
    static void SetCoins(int coins) { PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, coins); }
    /// Taps the chest dialog through its rewards, its list and its close.
    void CloseChestDialog() {
        auto* chest = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
        for (int taps = 0; chest && taps < 20 && chest->enabled(); ++taps) {
            game.RunSeconds(1.5);
            chest->OnScreenTapped();
        }
        game.RunSeconds(1.0);
    }

    GameHarness game;
    DailyQuestPage* page = nullptr;
    GUIDailyQuestButton* popout = nullptr;
};

TEST_F(DailyQuestPageTest, APlayerWithFewCoinsKeepsThePopOutAndOneWithMoreSeesItGo) {
    SetCoins(3);
    quests().Quest(1)->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    EXPECT_EQ(popout->ChestType(), GUIDailyQuestButton::DummyChestType::Quest);
    game.RunSeconds(12.0);
    EXPECT_TRUE(popout->IsShowingChestEntry()) << "with 3 coins the offer stays";

    popout->HideChest();
    game.RunSeconds(0.5);
    SetCoins(6);
    quests().Quest(2)->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    game.RunSeconds(12.0);  // 10 s of game time, which runs at 0.9
    EXPECT_FALSE(popout->IsShowingChestEntry()) << "with 6 coins it slides back after 10 s";
}

TEST_F(DailyQuestPageTest, AClaimAnywhereAndANewSetHideThePopOut) {
    SetCoins(100);
    QuestBase* quest = quests().Quest(1);
    quest->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    const int opened = ChestManager::s_chests_opened;
    quest->OnClaimRewardButtonClik();  // as the page's row does
    EXPECT_FALSE(popout->IsShowingChestEntry());
    EXPECT_EQ(ChestManager::s_chests_opened, opened + 1) << "the claim opened the quest's chest";
    CloseChestDialog();
    quests().Quest(2)->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    quests().GenerateRandomQuests();
    EXPECT_FALSE(popout->IsShowingChestEntry());
}

TEST_F(DailyQuestPageTest, AnOfferMadeWhileThePopOutSlidesBackKeepsItsChest) {
    SetCoins(100);
    quests().Quest(1)->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    popout->HideChest();
    quests().Quest(2)->force_completion();  // within the 0.3 s slide
    game.RunSeconds(1.0);
    EXPECT_TRUE(popout->IsShowingChestEntry());
    EXPECT_TRUE(popout->chestButtonObject->activeSelf()) << "the old slide's end leaves the new offer shown";
    popout->OnClick();
    EXPECT_TRUE(quests().Quest(2)->IsClaimed() || quests().Quest(2)->IsAdvanceQuest());
    EXPECT_FALSE(popout->IsShowingChestEntry());
}

TEST_F(DailyQuestPageTest, TheDashStagesPayTheirChestsOnceEachInTurn) {
    SetCoins(100);
    const RowPtr<DashPointData> today = DailyQuestManager::CurrentDashPointData();
    ASSERT_NE(today, nullptr);
    ASSERT_NE(dash().ChestMid(), nullptr);
    ASSERT_NE(dash().ChestEnd(), nullptr);
    const std::string first_id = dash().ChestMid()->Identifier();
    EXPECT_EQ(first_id, "DashPoint First Stage_" + today->chest_id_1);
    EXPECT_FALSE(dash().button_ChestMid->isEnabled());
    const int quest_chests = quests().AvailableChest();
    std::vector<std::string> claimed;
    const auto key =
        DashPointItem::OnClaimButtonClickEvent.Add([&](std::string id) { claimed.push_back(id); });

    PlayerStats::AddAmount(PlayerResourceType::DashPoint, today->target_1, PlayerResourceChangeType::Debug);
    EXPECT_TRUE(dash().button_ChestMid->isEnabled());
    EXPECT_FALSE(dash().button_ChestEnd->isEnabled());
    EXPECT_EQ(quests().AvailableChest(), quest_chests + 1);
    EXPECT_EQ(popout->ChestType(), GUIDailyQuestButton::DummyChestType::DashFirst);
    const int opened = ChestManager::s_chests_opened;
    popout->OnClick();
    EXPECT_TRUE(SavedDataManager::playerCoreData()->isDashPointFirstStageClaimed);
    EXPECT_EQ(ChestManager::s_chests_opened, opened + 1);
    EXPECT_FALSE(dash().button_ChestMid->isEnabled());
    dash().OnChestButtonFirstStageClick();
    EXPECT_EQ(ChestManager::s_chests_opened, opened + 1) << "a stage pays once";
    CloseChestDialog();
    PlayerStats::AddAmount(PlayerResourceType::DashPoint, today->target_2, PlayerResourceChangeType::Debug);
    EXPECT_TRUE(dash().button_ChestEnd->isEnabled());
    ASSERT_TRUE(popout->IsShowingChestEntry());
    EXPECT_EQ(popout->ChestType(), GUIDailyQuestButton::DummyChestType::DashSecond)
        << "after the first stage was claimed only the second is offered";
    dash().OnChestButtonSecondStageClick();
    CloseChestDialog();
    DashPointItem::OnClaimButtonClickEvent.Remove(key);
    ASSERT_EQ(claimed.size(), 2u);
    EXPECT_EQ(claimed[0], first_id);
    EXPECT_EQ(claimed[1], "DashPoint Second Stage_" + today->chest_id_2);
    EXPECT_FALSE(popout->IsShowingChestEntry());
    EXPECT_EQ(quests().AvailableChest(), quest_chests);

    // A new set empties the track and makes new stage chests.
    const Chest* old_mid = dash().ChestMid();
    quests().GenerateRandomQuests();
    EXPECT_NE(dash().ChestMid(), old_mid);
    EXPECT_FALSE(SavedDataManager::playerCoreData()->isDashPointFirstStageClaimed);
}

TEST_F(DailyQuestPageTest, TheQuestButtonOpensThePageAndARowClaimsItsChest) {
    SetCoins(100);
    QuestBase* quest = quests().Quest(4);
    quest->force_completion();
    MainPage* main = GUIManager::MainPage();
    main->button_DailyQuest->onClick.Raise();
    game.RunSeconds(1.0);
    ASSERT_EQ(GUIPage::CurrentPage(), page);
    EXPECT_TRUE(GUIManager::IsScreenLocked());
    EXPECT_FALSE(ShakeSystem::Instance()->ShakeEnabled());
    main->button_DailyQuest->onClick.Raise();  // a second request while the screen is locked
    QuestItem* row = page->Row(4);
    ASSERT_TRUE(row->ChestButtonAvailable());
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    row->OnChestButtonClick();
    // The chest dialog reveals the rewards tap by tap, then closes.
    auto* chest = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
    ASSERT_NE(chest, nullptr);
    for (int taps = 0; taps < 20 && chest->enabled(); ++taps) {
        game.RunSeconds(1.5);
        chest->OnScreenTapped();
    }
    game.RunSeconds(1.0);
    EXPECT_FALSE(chest->enabled());
    EXPECT_TRUE(quest->IsClaimed() || quest->IsAdvanceQuest());
    EXPECT_NE(GUIPage::CurrentPage(), page);
    EXPECT_FALSE(GUIManager::IsScreenLocked());
    EXPECT_TRUE(ShakeSystem::Instance()->ShakeEnabled());
    EXPECT_GT(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins)
        << "the chest's coins and the extra reward";
    // An incomplete row's chest shows a toast and claims nothing.
    QuestItem* incomplete = nullptr;
    for (int i = 0; i < DailyQuestManager::kQuestCount && !incomplete; ++i)
        if (!quests().Quest(i)->IsComplete())
            incomplete = page->Row(i);
    ASSERT_NE(incomplete, nullptr);
    const int claimed_before = quests().AvailableChest();
    incomplete->OnChestButtonClick();
    EXPECT_EQ(quests().AvailableChest(), claimed_before);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/GUIDailyQuestButton.h"
#include "daily/quests/QuestItem.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/ui/UIGrid.h"
#include "hud/page/MainPage.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "tests/support/GameHarness.h"

namespace {

/// The running game drawn through OpenGL with the quest button, its pop-out chest and the quest page;
/// each picture is written as a PNG (daily_quest_*.png) to look at.
class DailyQuestRender : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Window::Options options;
        options.hidden = true;
        options.vsync = false;
        window = engine::Window::Create(options);
        if (!window)
            GTEST_SKIP() << "no display or no OpenGL 3.3";
        engine::Screen::SetSize(540, 960);
        game = std::make_unique<GameHarness>();
        game->options().window = window.get();
        game->Start();
        game->RunUntilLoaded();
        if (!render()->draws())
            GTEST_SKIP() << "no drawing back end";
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game->RunSeconds(1.0);
        }
        if (TutorialManager* tutorials = TutorialManager::Instance())
            if (TutorialPrompt* prompt = TutorialManager::DailyQuestTutorial())
                tutorials->set_has_been_shown(prompt, true);
        Progression::Instance()->set_CurrentLevel(12);
        DailyQuestManager::Instance()->DebugGenerateNewQuest();
    }
    void TearDown() override {
        game.reset();
        window.reset();
    }
    engine::RenderSystem* render() { return game->engine().GetSystem<engine::RenderSystem>(); }
    void Shoot(const std::string& name) {
        render()->RequestScreenshot(name);
        game->Frame();
        ASSERT_FALSE(render()->lastCapture().empty());
    }
    /// Some quests part-way, two complete (one claimable, one claimed) and dash points towards a stage.
    void MakeProgress() {
        DailyQuestManager& quests = *DailyQuestManager::Instance();
        for (int i = 0; i < DailyQuestManager::kQuestCount; ++i) {
            QuestBase* quest = quests.Quest(i);
            quest->set_CurrentValue(quest->CompleteValue() * (i % 4) / 4);
        }
        quests.Quest(3)->force_completion();
        quests.Quest(5)->force_completion();
        quests.Quest(5)->set_IsClaimed(true);
        PlayerStats::AddAmount(PlayerResourceType::DashPoint, 60, PlayerResourceChangeType::Debug);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameHarness> game;
};

TEST_F(DailyQuestRender, TheQuestPageShowsEachQuestsProgressAndItsChest) {
    MakeProgress();
    MainPage* main = GUIManager::MainPage();
    main->Show(false);
    game->RunSeconds(1.0);
    ASSERT_TRUE(main->button_DailyQuest->gameObject()->activeSelf());
    // The button slid into the left column, where the other feature buttons stand.
    EXPECT_FLOAT_EQ(main->button_DailyQuest->transform()->localPosition().x,
                    main->button_Prize->transform()->localPosition().x);
    Shoot("daily_quest_main.png");
    main->button_DailyQuest->onClick.Raise();
    game->RunSeconds(1.2);
    auto* page = dynamic_cast<DailyQuestPage*>(GUIManager::DailyQuestPage());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(GUIPage::CurrentPage(), page);
    Shoot("daily_quest_page.png");
    // The claimable quest sorts first, the claimed one last.
    const std::vector<engine::Transform*> order = page->grid->GetChildList();
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(order.front()->GetComponent<QuestItem>()->CurrentQuest(),
              DailyQuestManager::Instance()->Quest(3));
    EXPECT_EQ(order.back()->GetComponent<QuestItem>()->CurrentQuest(),
              DailyQuestManager::Instance()->Quest(5));

    // Claiming the first row opens its chest; the first tap reveals its first reward.
    order.front()->GetComponent<QuestItem>()->OnChestButtonClick();
    auto* chest = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
    ASSERT_NE(chest, nullptr);
    game->RunSeconds(1.5);
    ASSERT_TRUE(chest->enabled());
    chest->OnScreenTapped();
    game->RunSeconds(1.0);
    Shoot("daily_quest_chest.png");
    EXPECT_EQ(chest->CurrentRewardIndex(), 1);
    for (int taps = 0; taps < 20 && !chest->FinalListShowed(); ++taps) {
        game->RunSeconds(1.2);
        chest->OnScreenTapped();
    }
    game->RunSeconds(2.0);
    Shoot("daily_quest_chest_list.png");
}

}  // namespace

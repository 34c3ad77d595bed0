#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/gui/ClipController.h"
#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/GUIDailyQuestButton.h"
#include "daily/quests/QuestItem.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "hud/page/MainPage.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "tests/support/GameRender.h"

namespace {

/// The running game drawn through OpenGL with the quest button, its pop-out chest and the quest page;
/// each picture is written as a PNG (daily_quest_*.png) to look at.
class DailyQuestRender : public ::testing::Test, protected render_test::GameRender {
protected:
    void SetUp() override {
        if (!Open({.width = width, .height = height}))
            GTEST_SKIP() << SkipReason();
        CloseWelcomeBack();
        if (TutorialManager* tutorials = TutorialManager::Instance())
            if (TutorialPrompt* prompt = TutorialManager::DailyQuestTutorial())
                tutorials->set_has_been_shown(prompt, true);
        Progression::Instance()->set_CurrentLevel(12);
        DailyQuestManager::Instance()->DebugGenerateNewQuest();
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

    /// Opens the quest page from the main page's button.
    DailyQuestPage* OpenPage() {
        MainPage* main = GUIManager::MainPage();
        main->Show(false);
        game->RunSeconds(1.0);
        main->button_DailyQuest->onClick.Raise();
        game->RunSeconds(1.2);
        auto* page = dynamic_cast<DailyQuestPage*>(GUIManager::DailyQuestPage());
        return GUIPage::CurrentPage() == page ? page : nullptr;
    }
    static engine::Vector3 OnScreen(const engine::Vector3& world) {
        return GUIManager::UiCamera()->GetComponent<engine::Camera>()->WorldToScreenPoint(world);
    }
    static bool Near(const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    }
    /// The middle of what a chest's model draws (its origin is at its base), in world space.
    static engine::Vector3 Middle(const ChestDisplay& model) {
        const auto renderers = model.gameObject()->GetComponentsInChildren<engine::MeshRenderer>();
        if (renderers.empty())
            return model.transform()->position();
        engine::Bounds box = renderers.front()->bounds();
        for (const engine::MeshRenderer* r : renderers) {
            box.Encapsulate(r->bounds().min());
            box.Encapsulate(r->bounds().max());
        }
        return box.center;
    }
    /// Scrolls the list so that the middle of the row chest nearest the list's top (bottom) edge
    /// stands on it, and gives that chest's model.
    ChestDisplay* ChestOnEdge(DailyQuestPage& page, bool top, float& edge) {
        const auto corners = page.scrollView->GetComponent<engine::UIPanel>()->worldCorners();
        edge = top ? OnScreen(corners[2]).y : OnScreen(corners[0]).y;
        ChestDisplay* nearest = nullptr;
        float best = 1e9f;
        for (int i = 0; i < DailyQuestPage::kRows; ++i) {
            const Chest* chest = page.Row(i)->CurrentQuest()->CurrentChest();
            ChestDisplay* model = chest ? chest->ChestObject() : nullptr;
            if (!model)
                continue;
            const float off = OnScreen(Middle(*model)).y - edge;
            if (std::fabs(off) < std::fabs(best))
                best = off, nearest = model;
        }
        if (!nearest)
            return nullptr;
        const float pixels_per_unit = page.scrollView->transform()->lossyScale().y;
        page.scrollView->MoveRelative({0.0f, -best / pixels_per_unit, 0.0f});
        game->RunSeconds(0.2);
        return nearest;
    }

    int width = render_test::kWidth, height = render_test::kHeight;
};

/// The same on a wide desktop window.
class DailyQuestRenderWide : public DailyQuestRender {
protected:
    DailyQuestRenderWide() {
        width = 1280;
        height = 800;
    }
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

TEST_F(DailyQuestRender, AChestScrolledHalfOutOfTheListIsCutAtTheListsEdge) {
    MakeProgress();
    DailyQuestPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    for (const bool top : {true, false}) {
        SCOPED_TRACE(top ? "the top edge" : "the bottom edge");
        float edge = 0.0f;
        ChestDisplay* model = ChestOnEdge(*page, top, edge);
        ASSERT_NE(model, nullptr);
        const engine::Vector3 centre = OnScreen(Middle(*model));
        ASSERT_NEAR(centre.y, edge, 10.0f);  // the idle animation moves it a little
        Shoot(top ? "daily_quest_list_top_edge.png" : "daily_quest_list_bottom_edge.png");
        // A few pixels beyond the edge and a few inside, through the chest's middle.
        const float beyond = top ? edge + 12.0f : edge - 12.0f;
        const float within = top ? edge - 12.0f : edge + 12.0f;
        const engine::Color cut_beyond = PixelAt(centre.x, beyond), cut_within = PixelAt(centre.x, within);
        auto* clip = model->GetComponent<ClipController>();
        ASSERT_NE(clip, nullptr);
        ASSERT_TRUE(clip->UsesClip());
        clip->SetState(false);
        Shoot(top ? "daily_quest_list_top_edge_uncut.png" : "daily_quest_list_bottom_edge_uncut.png");
        const engine::Color whole_beyond = PixelAt(centre.x, beyond),
                            whole_within = PixelAt(centre.x, within);
        clip->SetState(true);
        EXPECT_FALSE(Near(cut_beyond, whole_beyond)) << "beyond the edge the chest is cut away";
        EXPECT_TRUE(Near(cut_within, whole_within)) << "inside the list the chest draws";
    }
}

/// The page keeps its layout on a wide window: the list, the dash track and its stage chests stand
/// on the screen, and the rows' chests are cut to the list there too.
TEST_F(DailyQuestRenderWide, TheQuestPageHoldsItsLayoutOnAWideWindow) {
    MakeProgress();
    DailyQuestPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->scrollView->SetDragAmount(0.0f, 0.5f);
    game->RunSeconds(0.3);
    Shoot("daily_quest_page_wide.png");
    const auto corners = page->scrollView->GetComponent<engine::UIPanel>()->worldCorners();
    const engine::Vector3 low = OnScreen(corners[0]), high = OnScreen(corners[2]);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.y, 800.0f);
    EXPECT_GT(low.x, 0.0f);
    EXPECT_LT(high.x, 1280.0f);
    for (const Chest* stage : {page->DashPointItem()->ChestMid(), page->DashPointItem()->ChestEnd()}) {
        ASSERT_NE(stage, nullptr);
        const engine::Vector3 at = OnScreen(stage->ChestObject()->transform()->position());
        EXPECT_GT(at.y, high.y) << "the stage chests stand above the list";
        EXPECT_LT(at.y, 800.0f);
    }
}

}  // namespace

/*
 * Checks the daily quest screens by booting the game and driving it through the calls that buttons
 * and taps make. The first tests need no game: they build quests from hand-made rows and check the
 * text, the bar mark and the sort order of a row. The others share a fixture that loads the game,
 * fixes the level, makes a new quest set and clears the pop-out before the body runs. A typical
 * body completes a quest or adds dash points, lets game time pass so that slides and dialogs
 * finish, then reads the page, the pop-out and the chest dialog. Quests, coins and the
 * opened-chest counter are reached through singletons and statics, so the order of the steps
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/gui/MessageDialog.h"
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
#include "engine/render/Camera.h"
#include "engine/render/ClipRange.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "hud/page/MainPage.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "tests/support/GameHarness.h"

namespace {

// Builds a new row on every call, so one quest's data can be changed without touching another's.
// The target is for the normal stage and advance_target for the advance stage; it stays 0 where a
// test does not look at that stage.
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
    // The third argument of Create is the current value and the last one picks the advance stage.
    // Both quests hold 12 of 30, so the type alone makes the texts differ.
    auto minutes = QuestBase::Create(Row(QuestType::GameDuration, 30), 0, 12, false);
    auto coins = QuestBase::Create(Row(QuestType::CollectCoins, 30), 0, 12, false);
    EXPECT_EQ(QuestItem::ProgressText(*minutes), "12/30 min");
    EXPECT_EQ(QuestItem::ProgressText(*coins), "12/30");
}

TEST(QuestRow, TheNormalTargetSitsAtItsShareOfAnAdvanceBar) {
    // The bar runs to the advance target of 40, so the normal target of 10 stands at 10 / 40 =
    // 0.25.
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
    // With targets 10 and 40 the rows read in order: advance complete (0), normal complete (1),
    // advance under way (2), normal under way (3), and claimed in either stage (4). Lower numbers
    // sort higher in the list. The claimed cases are complete as well, which proves that being
    // claimed outranks being complete.
    const std::vector<Case> cases = {
        {true, 40, false, 0}, {false, 10, false, 1}, {true, 20, false, 2},
        {false, 3, false, 3}, {false, 10, true, 4},  {true, 40, true, 4},
    };
    for (const Case& c : cases) {
        auto quest = QuestBase::Create(Row(QuestType::Shake, 10, 40), 0, c.value, c.advance);
        // Create takes no claimed flag, so it is set afterwards and before the priority is read.
        quest->set_IsClaimed(c.claimed);
        EXPECT_EQ(QuestItem::SortPriorityOf(*quest), c.priority)
            << "advance " << c.advance << ", value " << c.value << ", claimed " << c.claimed;
    }
}

/// The booted game at level 12 with tutorials off and a fresh set.
class DailyQuestPageTest : public ::testing::Test {
protected:
    // The game has to be loaded before its singletons and pages are used, and the level is set
    // before the quests are generated so that the set is made for level 12.
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        TutorialManager::TutorialsEnabled = false;
        Progression::Instance()->set_CurrentLevel(12);
        quests().GenerateRandomQuests();
        page = dynamic_cast<DailyQuestPage*>(GUIManager::DailyQuestPage());
        popout = GUIDailyQuestButton::Current();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies use both
        // pointers without checking them again.
        ASSERT_NE(page, nullptr);
        ASSERT_NE(popout, nullptr);
        // Drops an offer that may already be showing. The half second outlasts the 0.3 s slide, so
        // a test starts with the pop-out at rest.
        popout->HideChest();
        game.RunSeconds(0.5);
    }
    static DailyQuestManager& quests() { return *DailyQuestManager::Instance(); }
    DashPointItem& dash() { return *page->DashPointItem(); }
    // The amount decides how long an offer lasts: at 3 coins it stays, at 6 it slides back after
    // 10 s. Tests that set 100 therefore have to finish with an offer inside that time.
    static void SetCoins(int coins) { PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, coins); }
    /// Taps the chest dialog through its rewards, its list and its close.
    void CloseChestDialog() {
        auto* chest = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
        // Waits before every tap so that the running reveal can end. The limit of 20 taps, about
        // 30 s, keeps a dialog that never closes from hanging the test; callers check the result
        // themselves. Without a dialog the loop is skipped and only the last second passes.
        for (int taps = 0; chest && taps < 20 && chest->enabled(); ++taps) {
            game.RunSeconds(1.5);
            chest->OnScreenTapped();
        }
        game.RunSeconds(1.0);
    }

    /// The renderers of a chest's display model (every variant).
    static std::vector<engine::MeshRenderer*> Renderers(const Chest* chest) {
        // A null chest, or one without a display model, gives an empty list. The two checks below
        // treat that case differently.
        const ChestDisplay* display = chest ? chest->ChestObject() : nullptr;
        return display ? display->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)
                       : std::vector<engine::MeshRenderer*>{};
    }
    // An empty list gives false, so a chest whose model is missing cannot pass as clipped. A
    // renderer without a material also counts as not clipped.
    static bool AllClip(const Chest* chest) {
        const auto renderers = Renderers(chest);
        for (const engine::MeshRenderer* renderer : renderers)
            if (!renderer->sharedMaterial() || !engine::ClipRange::Clips(*renderer->sharedMaterial()))
                return false;
        return !renderers.empty();
    }
    // Not the opposite of AllClip: a chest without renderers passes here, and a model with only
    // some clipping materials fails both checks.
    static bool NoneClip(const Chest* chest) {
        for (const engine::MeshRenderer* renderer : Renderers(chest))
            if (renderer->sharedMaterial() && engine::ClipRange::Clips(*renderer->sharedMaterial()))
                return false;
        return true;
    }
    static const engine::Camera& UiCamera() {
        return *GUIManager::UiCamera()->GetComponent<engine::Camera>();
    }
    /// The screen pixels a chest's clipping material lets it draw on.
    static engine::Rect Drawable(const Chest* chest) {
        const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height())};
        // Reads the first renderer only, so the chest must have a model with at least one renderer
        // and a material on it. Where the material sets no limit, the whole screen is returned.
        const auto drawn =
            engine::ClipRange::DrawablePixels(*Renderers(chest).front()->sharedMaterial(), screen);
        return drawn ? *drawn : screen;
    }
    /// The list's rectangle on the screen, in pixels.
    engine::Rect ListOnScreen() const {
        // Corners 0 and 2 lie diagonally opposite, low and high. If they land on (40, 200) and
        // (500, 700), the rectangle is {40, 200, 460, 500}. It is worked out anew on every call,
        // so it follows scaling and window changes.
        const auto corners = page->scrollView->GetComponent<engine::UIPanel>()->worldCorners();
        const engine::Vector3 low = UiCamera().WorldToScreenPoint(corners[0]);
        const engine::Vector3 high = UiCamera().WorldToScreenPoint(corners[2]);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static engine::Vector2 OnScreen(const Chest* chest) {
        const engine::Vector3 p =
            UiCamera().WorldToScreenPoint(chest->ChestObject()->transform()->position());
        return {p.x, p.y};
    }
    // Allows 1.5 pixels on each side, since both rectangles come from floating-point projections.
    static void ExpectNear(const engine::Rect& a, const engine::Rect& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1.5f) << what;
        EXPECT_NEAR(a.y, b.y, 1.5f) << what;
        EXPECT_NEAR(a.width, b.width, 1.5f) << what;
        EXPECT_NEAR(a.height, b.height, 1.5f) << what;
    }

    GameHarness game;
    // Both pointers are borrowed from the running game and are never deleted here.
    DailyQuestPage* page = nullptr;
    GUIDailyQuestButton* popout = nullptr;
};

TEST_F(DailyQuestPageTest, ThePopOutShowsItsOwnUncutCopyOfTheChestOnTheModelLayerWhileTheMainPageIsActive) {
    SetCoins(100);
    MainPage* main = GUIManager::MainPage();
    ASSERT_EQ(GUIPage::CurrentPage(), main);
    // Once through the page, so the chests' models carry their clipping materials.
    main->button_DailyQuest->onClick.Raise();
    game.RunSeconds(1.0);
    page->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    ASSERT_EQ(GUIPage::CurrentPage(), main);
    QuestBase* quest = quests().Quest(1);
    // Completing the quest is what makes the pop-out offer its chest. The waits from here to
    // HideChest add up to 3.5 s, well short of the 10 s after which the offer would leave by
    // itself.
    quest->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    EXPECT_TRUE(NoneClip(quest->CurrentChest())) << "pushed to its row while the page is hidden, uncut";
    engine::GameObject* copy = popout->ChestDisplayCopy();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<ChestDisplay>(), nullptr);
    EXPECT_NE(copy, quest->CurrentChest()->ChestObject()->gameObject()) << "a copy, not the row's own model";
    EXPECT_EQ(copy->GetComponent<ChestDisplay>()->State(), ChestState::NormalClose);
    // Captures the pointer by reference, so after copy is set to the second offer's model below,
    // the same lambda reads that one. It collects the layers afresh on each call; 18 means drawn
    // and 17 means parked.
    const auto layers = [&copy] {
        std::vector<int> out;
        for (const engine::MeshRenderer* r : copy->GetComponentsInChildren<engine::MeshRenderer>(true))
            out.push_back(r->gameObject()->layer());
        return out;
    };
    // Without this check the loops over the layers would pass on an empty list.
    ASSERT_FALSE(layers().empty());
    for (int layer : layers())
        EXPECT_EQ(layer, 18) << "drawn while the main page is active";
    // A dialog over the main page covers the copy too (the models draw over every widget).
    MessageDialog* dialog = GUIManager::MessageDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog opens over the main page without replacing it, so this covers a different case
    // from the quest page further down.
    dialog->Show("Title", "Text", nullptr, nullptr, false, nullptr);
    game.RunSeconds(0.5);
    for (int layer : layers())
        EXPECT_EQ(layer, 17) << "parked under a dialog";
    dialog->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    for (int layer : layers())
        EXPECT_EQ(layer, 18) << "drawn again once the dialog has gone";

    main->button_DailyQuest->onClick.Raise();
    game.RunSeconds(1.0);
    ASSERT_EQ(GUIPage::CurrentPage(), page);
    for (int layer : layers())
        EXPECT_EQ(layer, 17) << "parked while the quest page covers the main page";
    EXPECT_TRUE(AllClip(quest->CurrentChest())) << "the row's model is cut to the list";
    for (const engine::MeshRenderer* r : copy->GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_FALSE(engine::ClipRange::Clips(*r->sharedMaterial())) << "the pop-out's copy is never cut";
    // An offer made while the page covers the main page makes its copy parked, though the model it
    // copies shows on the page's layer.
    popout->HideChest();
    // The copy outlives HideChest until the slide has ended, so the null check has to wait for it.
    game.RunSeconds(1.0);
    ASSERT_EQ(popout->ChestDisplayCopy(), nullptr);
    // Called directly because the quest is already complete and the earlier offer was withdrawn;
    // completing it again is not needed.
    popout->ShowAvailableChest(false, quest, false);
    ASSERT_TRUE(popout->IsShowingChestEntry());
    // The old pointer refers to a model that is gone. It has to be replaced before layers() is
    // used again.
    copy = popout->ChestDisplayCopy();
    ASSERT_NE(copy, nullptr);
    for (int layer : layers())
        EXPECT_EQ(layer, 17) << "a copy made while the main page is covered waits parked";
    page->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    for (int layer : layers())
        EXPECT_EQ(layer, 18) << "drawn again with the main page";
    // The claim hides the pop-out and its copy goes.
    popout->OnClick();
    game.RunSeconds(1.0);
    EXPECT_EQ(popout->ChestDisplayCopy(), nullptr);
    EXPECT_EQ(popout->chestLocation->childCount(), 0);
}

TEST_F(DailyQuestPageTest, ThePopOutsCopyStaysParkedUnderTheChestDialogThroughItsSlideBack) {
    SetCoins(100);
    MainPage* main = GUIManager::MainPage();
    auto* dialog = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
    ASSERT_NE(dialog, nullptr);
    // Claimed from the pop-out itself on the main page, and from the quest page's row while the
    // pop-out offers the same chest.
    for (const bool from_the_page : {false, true}) {
        SCOPED_TRACE(from_the_page ? "claimed on the quest page" : "claimed from the pop-out");
        ASSERT_EQ(GUIPage::CurrentPage(), main);
        // Each round uses its own quest, because the first round has already claimed the chest of
        // slot 1.
        const int slot = from_the_page ? 2 : 1;
        quests().Quest(slot)->force_completion();
        ASSERT_TRUE(popout->IsShowingChestEntry());
        if (from_the_page) {
            main->button_DailyQuest->onClick.Raise();
            game.RunSeconds(1.0);
            ASSERT_EQ(GUIPage::CurrentPage(), page);
            page->Row(slot)->OnChestButtonClick();
        } else {
            popout->OnClick();
        }
        ASSERT_TRUE(dialog->enabled());
        // A handle rather than a raw pointer, since the object is destroyed while the loop runs.
        // The handle then tests false, which ends the loop and is what the check after it looks
        // for.
        engine::Handle<engine::GameObject> copy = popout->ChestDisplayCopy();
        // Steps one frame at a time, as a single frame on the drawn layer would put the copy over
        // the dialog. If the copy is still there after 60 frames, the loop ends and the check
        // below fails.
        for (int frame = 0; frame < 60 && copy; ++frame) {
            for (const engine::MeshRenderer* r : copy->GetComponentsInChildren<engine::MeshRenderer>(true))
                ASSERT_EQ(r->gameObject()->layer(), 17) << "frame " << frame << " of the slide back";
            game.RunFrames(1);
        }
        EXPECT_FALSE(copy) << "the copy goes when its slide back ends";
        // The second round starts by asserting that the main page is current, so the dialog must
        // be closed and settled before the loop repeats.
        CloseChestDialog();
        EXPECT_FALSE(dialog->enabled());
        game.RunSeconds(1.0);
    }
}

TEST_F(DailyQuestPageTest, TheRowsChestsAreCutToTheListWhileThePageShowsAndFollowANewScreenSize) {
    SetCoins(100);
    GUIManager::MainPage()->button_DailyQuest->onClick.Raise();
    game.RunSeconds(1.0);
    ASSERT_EQ(GUIPage::CurrentPage(), page);
    ASSERT_TRUE(ModelClip::IsCached(ModelClipType::DialyQuestPage))
        << "the page clips a frame after it opens";
    // Every row's chest draws through clipping materials, cut to the list; the dash stages above the
    // list are not cut.
    for (int i = 0; i < DailyQuestPage::kRows; ++i)
        EXPECT_TRUE(AllClip(page->Row(i)->CurrentQuest()->CurrentChest())) << "row " << i;
    EXPECT_TRUE(NoneClip(dash().ChestMid()));
    EXPECT_TRUE(NoneClip(dash().ChestEnd()));
    // Kept for the window changes below, where the same chest's clipping rectangle is compared
    // with the list again.
    const Chest* first = page->Row(0)->CurrentQuest()->CurrentChest();
    ExpectNear(Drawable(first), ListOnScreen(), "the list's rectangle");

    // Scrolled to the end, the row on top has left the list: its chest is cut away, a row lower down
    // still draws.
    page->scrollView->SetDragAmount(0.0f, 1.0f);
    game.RunSeconds(0.2);
    // The grid's child list gives the rows in display order, which need not match the row index
    // because rows are sorted by priority.
    const std::vector<engine::Transform*> order = page->grid->GetChildList();
    const Chest* top = order.front()->GetComponent<QuestItem>()->CurrentQuest()->CurrentChest();
    const Chest* bottom = order.back()->GetComponent<QuestItem>()->CurrentQuest()->CurrentChest();
    const engine::Rect drawable = Drawable(top);
    // Screen y grows upwards, so a chest above the list has a y greater than the rectangle's yMax.
    EXPECT_GT(OnScreen(top).y, drawable.yMax()) << "the top row's chest is above the list";
    EXPECT_TRUE(drawable.Contains(OnScreen(bottom))) << "the last row's chest is in the list";

    // A new window size takes the list's rectangle again.
    engine::Screen::SetSize(1280, 800);
    game.RunSeconds(0.2);
    ExpectNear(Drawable(first), ListOnScreen(), "the list's rectangle on the wide window");
    engine::Screen::SetSize(540, 960);
    game.RunSeconds(0.2);
    ExpectNear(Drawable(first), ListOnScreen(), "the list's rectangle back on the tall window");

    // Hidden, the models draw with their normal materials again.
    page->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
    for (int i = 0; i < DailyQuestPage::kRows; ++i)
        EXPECT_TRUE(NoneClip(page->Row(i)->CurrentQuest()->CurrentChest())) << "row " << i;
}

TEST_F(DailyQuestPageTest, APlayerWithFewCoinsKeepsThePopOutAndOneWithMoreSeesItGo) {
    SetCoins(3);
    quests().Quest(1)->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    EXPECT_EQ(popout->ChestType(), GUIDailyQuestButton::DummyChestType::Quest);
    // The same wait as in the second half of the test, so the coin count is the only thing that
    // can explain the different outcome.
    game.RunSeconds(12.0);
    EXPECT_TRUE(popout->IsShowingChestEntry()) << "with 3 coins the offer stays";

    // Withdraws the first offer and lets its slide finish, so the next one starts its own 10 s
    // from a hidden pop-out.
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
    // The counter is static and may already hold chests from earlier play, so only the difference
    // of one is checked.
    const int opened = ChestManager::s_chests_opened;
    quest->OnClaimRewardButtonClik();  // as the page's row does
    EXPECT_FALSE(popout->IsShowingChestEntry());
    EXPECT_EQ(ChestManager::s_chests_opened, opened + 1) << "the claim opened the quest's chest";
    CloseChestDialog();
    quests().Quest(2)->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    // Quest 2 is still unclaimed here, so the pop-out can only hide because the set was replaced.
    quests().GenerateRandomQuests();
    EXPECT_FALSE(popout->IsShowingChestEntry());
}

TEST_F(DailyQuestPageTest, AnOfferMadeWhileThePopOutSlidesBackKeepsItsChest) {
    SetCoins(100);
    quests().Quest(1)->force_completion();
    ASSERT_TRUE(popout->IsShowingChestEntry());
    // No frame runs between this call and the next completion, so the new offer arrives when the
    // slide back has only just begun.
    popout->HideChest();
    quests().Quest(2)->force_completion();  // within the 0.3 s slide
    // Long enough for the end of the old slide to come due, the moment at which it could hide the
    // new offer or remove its model.
    game.RunSeconds(1.0);
    EXPECT_TRUE(popout->IsShowingChestEntry());
    EXPECT_TRUE(popout->chestButtonObject->activeSelf()) << "the old slide's end leaves the new offer shown";
    ASSERT_NE(popout->ChestDisplayCopy(), nullptr) << "the new offer keeps its chest's model";
    EXPECT_EQ(popout->chestLocation->childCount(), 1) << "exactly one copy of the chest's model";
    EXPECT_TRUE(popout->ChestDisplayCopy()->activeSelf());
    popout->OnClick();
    // A claimed quest either stays claimed or moves on to its advance stage. The set is random, so
    // both results are accepted.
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
    // Taken as a baseline, because the count covers quest chests too. It should rise by one when a
    // stage is reached and be back here once both stages are claimed.
    const int quest_chests = quests().AvailableChest();
    std::vector<std::string> claimed;
    const auto key =
        DashPointItem::OnClaimButtonClickEvent.Add([&](std::string id) { claimed.push_back(id); });

    // Adds exactly the first target, which checks that reaching the number is enough and that the
    // second stage stays shut.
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
    // Calls the handler directly, past the disabled button, so the guard against a second payment
    // has to be in the claim itself.
    dash().OnChestButtonFirstStageClick();
    EXPECT_EQ(ChestManager::s_chests_opened, opened + 1) << "a stage pays once";
    CloseChestDialog();
    // Adds the whole second target rather than the gap between the two, so the second stage is
    // reached with points to spare.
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
    // The page is already open and the screen locked; the steps after this show that the repeated
    // request leaves the page usable.
    main->button_DailyQuest->onClick.Raise();  // a second request while the screen is locked
    QuestItem* row = page->Row(4);
    ASSERT_TRUE(row->ChestButtonAvailable());
    // Read just before the claim, so the rise checked below comes from the chest and its extra
    // reward.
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
    // Claiming from a row also leaves the quest page, so the screen lock and the shake block it
    // brought must both be lifted by now.
    EXPECT_NE(GUIPage::CurrentPage(), page);
    EXPECT_FALSE(GUIManager::IsScreenLocked());
    EXPECT_TRUE(ShakeSystem::Instance()->ShakeEnabled());
    EXPECT_GT(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins)
        << "the chest's coins and the extra reward";
    // An incomplete row's chest shows a toast and claims nothing.
    QuestItem* incomplete = nullptr;
    // Takes the first quest that is not complete and stops there. Quest 4 may itself qualify if
    // its claim moved it on to the advance stage.
    for (int i = 0; i < DailyQuestManager::kQuestCount && !incomplete; ++i)
        if (!quests().Quest(i)->IsComplete())
            incomplete = page->Row(i);
    ASSERT_NE(incomplete, nullptr);
    // Holds the number of chests ready to be claimed. It staying the same shows that the tap on
    // the incomplete row used none of them up.
    const int claimed_before = quests().AvailableChest();
    incomplete->OnChestButtonClick();
    EXPECT_EQ(quests().AvailableChest(), claimed_before);
}

}  // namespace

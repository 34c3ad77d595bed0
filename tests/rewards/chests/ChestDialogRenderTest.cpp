/*
 * Draws the running game through OpenGL with the chest dialog open and checks that what matters
 * lands on the screen. Positions are projected through the camera that draws them, the suitcase's
 * own or the interface's, and then compared in screen pixels. The tests tap up to the wanted
 * reward, wait until its icons are in flight and take a picture for a person to look at. A second
 * fixture repeats the counter check in a landscape window, where counters at rest could come into
 * sight.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "data/config/EnumNames.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "hud/flyoffs/CollectResourcesManager.h"
#include "rewards/chests/Chest.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "rewards/chests/PerspectiveChestManager.h"
#include "tests/support/GameRender.h"

namespace {

/// The running game drawn through OpenGL with the chest dialog open: the suitcase in its perspective
/// view with its premium currency bursting out, and a chest with its counter slid in and its coins
/// flying (chest_suitcase_burst.png, chest_safe_counters.png, to look at).
class ChestDialogRender : public ::testing::Test, protected render_test::GameRender {
protected:
    void SetUp() override {
        // Without a window to draw in the test is skipped, not failed, and its body doesn't run.
        if (!Open(WindowOptions()))
            GTEST_SKIP() << SkipReason();
        // Closes the welcome dialog first, so that it doesn't stand in front of the chest.
        CloseWelcomeBack();
        Progression::Instance()->set_CurrentLevel(12);
        dialog = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
        ASSERT_NE(dialog, nullptr);
    }
    // Virtual so that a derived fixture can pick another window. SetUp calls it after
    // construction, when the override is already in effect.
    virtual Options WindowOptions() const { return {}; }
    void TapWhenReady() {
        // Gives up waiting after 3 s of game time and taps anyway, so a dialog that stays locked
        // can't hang the test.
        for (double t = 0; t < 3.0 && !dialog->TapsAllowed(); t += GameHarness::kFrame)
            game->Frame();
        dialog->OnScreenTapped();
    }
    static bool OnScreen(const engine::Vector3& screen, float margin = 0.0f) {
        // A point behind the camera can still project to x and y within the window, so the depth
        // is checked as well. The margin, in pixels, narrows the window on all four sides.
        return screen.z > 0.0f && screen.x >= margin && screen.y >= margin &&
               screen.x <= static_cast<float>(engine::Screen::width()) - margin &&
               screen.y <= static_cast<float>(engine::Screen::height()) - margin;
    }
    /// Whether any part of the counter's pill shows through the panel that draws it.
    static bool CounterShows(const WidgetPlayerResource* counter) {
        // The pill is the first sprite found in the counter. A counter without a sprite, or one
        // that no panel draws, counts as not showing.
        const engine::UISprite* pill = counter->GetComponentInChildren<engine::UISprite>();
        const engine::UIPanel* panel = pill ? engine::UIPanel::Find(pill->transform()) : nullptr;
        return panel && panel->IsVisible(*pill);
    }
    /// A chest that pays coins among its rewards, shown, with the taps up to its coins made.
    void OpenACoinChestToItsCoins() {
        std::shared_ptr<Chest> chest;
        for (int attempt = 0; attempt < 30 && !chest; ++attempt)
            for (const char* id : {"quest_big", "quest_advance", "dash_2"}) {
                auto candidate = ChestManager::GenerateChest(id, "Render" + std::to_string(attempt));
                // Asks for more than 4 coins, so that several icons fly and can be seen in the
                // picture.
                for (const ChestReward& r : candidate ? candidate->Rewards() : std::vector<ChestReward>{})
                    if (r.RewardID() == EnumName(PlayerResourceType::PrimaryCurrency) && r.SpawnNum() > 4)
                        chest = candidate;
                if (chest)
                    break;
            }
        // A failure here ends only this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(chest, nullptr) << "the test needs a chest that pays coins";
        chest->ShowRewardChest(nullptr, true);
        game->RunSeconds(1.0);
        ASSERT_FALSE(dialog->IsCurrentChestSuitcase());
        // Stops before the tap that reveals the coins and leaves that one to the caller. With
        // coins at index 2, two taps are made and the third reward is next.
        for (size_t i = 0; i < dialog->Rewards().size(); ++i) {
            if (dialog->Rewards()[i].RewardID() == EnumName(PlayerResourceType::PrimaryCurrency))
                break;
            TapWhenReady();
        }
    }
    /// A counter's icon as the interface draws it.
    static engine::Vector3 CounterOnScreen(const WidgetPlayerResource* counter) {
        // Counters belong to the interface, so its camera must project them, not the one that
        // shows the suitcase.
        engine::Camera* ui = GUIManager::UiCamera()->GetComponent<engine::Camera>();
        return ui->WorldToScreenPoint(counter->FlyoffDestination()->position());
    }

    ChestRewardDialog* dialog = nullptr;
};

TEST_F(ChestDialogRender, TheSuitcaseBurstsItsPremiumCurrencyToTheCounterInItsOwnView) {
    auto chest = ChestManager::GenerateChest("shop_cash_3", "Render");
    ASSERT_NE(chest, nullptr);
    chest->ShowRewardChest(nullptr, true);
    // Longer than the hint's 0.8 s delay, so the hint is in the picture too.
    game->RunSeconds(1.0);
    ASSERT_TRUE(dialog->IsCurrentChestSuitcase());
    PerspectiveChestManager* perspective = PerspectiveChestManager::Instance();
    const engine::Camera* camera = perspective->perspectiveChestCamera.get();
    ASSERT_TRUE(perspective->CameraOn());
    Shoot("chest_suitcase_shown.png");
    // The case stands whole in the lower half of the screen, clear of the hint under it.
    const ChestDisplay* suitcase = dialog->ShownChest();
    // The model's scale serves as its width, so the corners lie half of it to either side of the
    // suitcase's origin.
    const float width = ChestDisplay::kSuitcasePerspectiveScale;
    for (const engine::Vector3 corner :
         {engine::Vector3{-width / 2, 0, -200}, engine::Vector3{width / 2, 0, -200},
          engine::Vector3{-width / 2, 150, 200}, engine::Vector3{width / 2, 150, 200}}) {
        // The corners are given in the suitcase's own space and must be turned into world space
        // before the camera projects them.
        const engine::Vector3 at = camera->WorldToScreenPoint(suitcase->transform()->TransformPoint(corner));
        EXPECT_TRUE(OnScreen(at, 10.0f)) << at.x << ", " << at.y;
        EXPECT_LT(at.y, engine::Screen::height() * 0.55f);
    }
    // Hint and suitcase are drawn by different cameras, so their heights can be compared only as
    // screen positions.
    const engine::Vector3 hint = GUIManager::UiCamera()->GetComponent<engine::Camera>()->WorldToScreenPoint(
        dialog->label_Hint_Suitcase->transform()->position());
    EXPECT_LT(hint.y, camera->WorldToScreenPoint(suitcase->transform()->position()).y);

    // Open it on its premium currency, and look while the gems spread out.
    for (size_t i = 0; i < dialog->Rewards().size(); ++i) {
        if (dialog->Rewards()[i].RewardID() == EnumName(PlayerResourceType::PremiumCurrency))
            break;
        TapWhenReady();
    }
    TapWhenReady();
    // 0.45 s past the gain, the icons have left the suitcase but have not all landed yet.
    game->RunSeconds(dialog->giveRewardDelay + dialog->preparDuration + 0.45);
    ASSERT_GT(perspective->IconsInFlight(), 0);
    int seen = 0;
    const engine::Transform* container = perspective->parentContainer.get();
    for (int i = 0; i < container->childCount(); ++i) {
        const engine::Transform* icon = container->GetChild(i);
        // Inactive children are not in flight. The active ones must match the manager's own count
        // below.
        if (!icon->gameObject()->activeSelf())
            continue;
        ++seen;
        EXPECT_TRUE(OnScreen(camera->WorldToScreenPoint(icon->position())));
    }
    EXPECT_EQ(seen, perspective->IconsInFlight());
    EXPECT_TRUE(OnScreen(CounterOnScreen(dialog->widgetPremium.get()), 5.0f)) << "the counter slid in";
    Shoot("chest_suitcase_burst.png");
    // Later in the same flight, for a picture of the gems being collected.
    game->RunSeconds(0.7);
    Shoot("chest_suitcase_collect.png");
}

TEST_F(ChestDialogRender, TheChestSlidesInItsCounterAndItsCoinsFlyToIt) {
    ASSERT_NO_FATAL_FAILURE(OpenACoinChestToItsCoins());
    TapWhenReady();
    // Half a second past the gain, the counter has slid in while coins are still on their way.
    game->RunSeconds(dialog->giveRewardDelay + dialog->preparDuration + 0.5);
    EXPECT_GT(CollectResourcesManager::Instance()->IconsInFlight(), 0);
    const engine::Vector3 counter = CounterOnScreen(dialog->widgetPrimary.get());
    EXPECT_TRUE(OnScreen(counter, 5.0f)) << "the coin counter slid in";
    // Screen y grows upwards, so a value above 80 % of the height is near the top edge.
    EXPECT_GT(counter.y, engine::Screen::height() * 0.8f) << "at the top, over the main page's own";
    Shoot("chest_safe_counters.png");
}

/// The same dialog in a landscape window, which shows more than the portrait design screen.
class ChestDialogRenderWide : public ChestDialogRender {
protected:
    // At 1280 x 800 the window is wider than it is high, so more shows at the sides than in
    // portrait.
    Options WindowOptions() const override {
        Options options;
        options.width = 1280;
        options.height = 800;
        return options;
    }
};

TEST_F(ChestDialogRenderWide, CountersAtRestStayOutOfSightAndTheGrantedOneSlidesIn) {
    ASSERT_NO_FATAL_FAILURE(OpenACoinChestToItsCoins());
    // The counters no reward shown so far has slid in.
    std::vector<WidgetPlayerResource*> resting;
    for (WidgetPlayerResource* counter :
         {dialog->widgetGiantCoin.get(), dialog->widgetCoinWall.get(), dialog->widgetCoinShower.get(),
          dialog->widgetDashPoint.get(), dialog->widgetSpin.get()}) {
        bool granted = false;
        // Rewards before the current index have been shown, so their counters may still be in view
        // and can't be expected at rest. The coins are not among them, as the helper stops just
        // before their tap.
        for (int i = 0; i < dialog->CurrentRewardIndex(); ++i)
            granted |=
                dialog->Rewards()[static_cast<size_t>(i)].RewardID() == EnumName(counter->ResourceType());
        if (!granted)
            resting.push_back(counter);
    }
    // With no counter left to check, the loops below would pass without testing anything.
    ASSERT_FALSE(resting.empty());
    for (const WidgetPlayerResource* counter : resting)
        EXPECT_FALSE(CounterShows(counter)) << EnumName(counter->ResourceType());
    EXPECT_FALSE(CounterShows(dialog->widgetPrimary.get())) << "the coin counter before its gain";

    TapWhenReady();
    game->RunSeconds(dialog->giveRewardDelay + dialog->preparDuration + 0.5);
    EXPECT_TRUE(CounterShows(dialog->widgetPrimary.get())) << "the coin counter slid in";
    // Checked again after the gain: sliding in the coin counter must not bring the resting ones
    // along.
    for (const WidgetPlayerResource* counter : resting)
        EXPECT_FALSE(CounterShows(counter)) << EnumName(counter->ResourceType());
    Shoot("chest_dialog_wide.png");
}

}  // namespace

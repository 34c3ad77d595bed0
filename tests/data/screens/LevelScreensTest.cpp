/*
 * Runs the level-up dialog, the XP bar, the level page and the VIP dialog inside a whole game
 * started by the harness. Tests change the static data tables, the saved player data or the
 * progression, then show a screen or let an event open it, and compare its labels, positions and
 * active flags with the rows behind it. Time moves only when a test runs frames or seconds, so
 * what happens within a call can be told from what needs a later frame. Rewards are checked
 * through PlayerStats, and saves through a counter hooked to the save event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/host/Platform.h"
#include "daily/piggy/PiggyBankDialog.h"
#include "daily/piggy/PiggyBankManager.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/GUILevelProgressBar.h"
#include "data/screens/LevelPage.h"
#include "data/screens/LevelUpDialog.h"
#include "data/screens/VIPContent.h"
#include "data/screens/VIPDialog.h"
#include "data/screens/VIPListItem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "hud/page/MainPage.h"
#include "root/startup/AppMain.h"
#include "store/shop/ShopDialog.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScriptedHost.h"

namespace {

// Builds one level row. With parameter_a at 0, the XP a level needs is parameter_b alone, so a
// test can choose the requirement directly. A table made of one row with level_min 9999 serves the
// low levels these tests play at.
std::shared_ptr<LevelData> Band(int level_min, float b, int gold = 0, int cash = 0, int vip_points = 0) {
    auto row = std::make_shared<LevelData>();
    row->id = level_min;
    row->level_min = level_min;
    row->parameter_a = 0.0f;
    row->parameter_b = b;
    row->reward_gold = gold;
    row->reward_cash = cash;
    row->reward_vippoint = vip_points;
    row->reward_chest = "level_01";
    return row;
}

// An empty handle gives a marker text instead of a crash, so a missing label shows up as an
// ordinary failed comparison.
std::string Text(const engine::Handle<engine::UILabel>& label) {
    return label ? label.get()->text() : "<no label>";
}

// A missing child and a child without a label both end in an empty handle, which Text() turns into
// its marker.
engine::Handle<engine::UILabel> ChildLabel(engine::GameObject* parent, const std::string& name) {
    engine::Transform* t = parent->transform()->Find(name);
    return t ? engine::Handle<engine::UILabel>(t->gameObject()->GetComponent<engine::UILabel>())
             : engine::Handle<engine::UILabel>();
}

/// The texture a texture widget below `parent` shows; null when the widget or its texture is missing.
std::shared_ptr<engine::Texture> ChildTexture(engine::GameObject* parent, const std::string& name) {
    engine::Transform* t = parent->transform()->Find(name);
    engine::UITexture* texture = t ? t->gameObject()->GetComponent<engine::UITexture>() : nullptr;
    return texture ? texture->texture : nullptr;
}

/// The x of a reward entry: the parent of its amount label.
float EntryX(const engine::Handle<engine::UILabel>& label) {
    return label.get()->transform()->parent()->localPosition().x;
}

// Looks at the entry's own active flag, not at its visibility in the hierarchy, so the answer does
// not depend on whether the screen around it is shown. The label must be bound, as there is no
// null check here.
bool EntryShown(const engine::Handle<engine::UILabel>& label) {
    return label.get()->transform()->parent()->gameObject()->activeSelf();
}

class LevelScreensFixture : public ::testing::Test {
protected:
    // Progression is fetched only after loading has finished. The save counter is hooked up after
    // that too, so saves made during start-up are not counted.
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        progression = Progression::Instance();
        ASSERT_NE(progression, nullptr);
        AppMain::on_before_save_event.Add([this] { ++saves; });
    }
    // Gives direct access to the saved player values, so a test can put the player at a chosen VIP
    // state without earning the points first.
    static SavedDataManager::PlayerCoreData& core() { return *SavedDataManager::playerCoreData(); }

    /// Levels up once into a band whose levels need `requirement` XP.
    void LevelUpIntoBand(float requirement) {
        // The new table must be in place before add_xp reaches the next level, because that level
        // takes its requirement from it. Exactly the missing XP is added, so the new level begins
        // at 0 XP with nothing carried over.
        DataManager::levelDataList = {Band(9999, requirement, 500, 0, 5)};
        progression->add_xp(progression->NextLevelXPRequirement() - progression->CurrentXP(), false);
    }

    GameHarness game;
    Progression* progression = nullptr;
    int saves = 0;
};

// ---- level-up dialog ----

TEST_F(LevelScreensFixture, TheRegistryHoldsTheScreensWithTheirOwnTypes) {
    ASSERT_NE(GUIManager::LevelUpDialog(), nullptr);
    ASSERT_NE(GUIManager::VIPDialog(), nullptr);
    ASSERT_NE(GUIManager::LevelPage(), nullptr);
    // The dialog is initialized while its object is still inactive: the set-up belongs to loading
    // and does not wait for the first Show.
    EXPECT_TRUE(GUIManager::LevelUpDialog()->IsInitialized());
    EXPECT_FALSE(GUIManager::LevelUpDialog()->gameObject()->activeSelf());
    ASSERT_NE(GUIManager::MainPage()->levelProgressBar.get(), nullptr);
}

TEST_F(LevelScreensFixture, TheLevelUpDialogShowsTheRowsRewardsWithTheVipExtras) {
    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    auto row = Band(10, 100, 500, 3, 5);
    row->v1_gold = 50;  // VIP level 0 reads the first extra column
    row->v1_cash = 2;
    dialog->Show(row, 7);
    EXPECT_TRUE(dialog->enabled());
    EXPECT_TRUE(GUIManager::LockEscapeButton);
    EXPECT_EQ(Text(dialog->label_level), "7");
    // The labels show sums: 500 + 50 coins and 3 + 2 cash. The VIP points have no extra here and
    // stay at the row's 5.
    EXPECT_EQ(Text(dialog->label_CoinAmount), "550");
    EXPECT_EQ(Text(dialog->label_CashAmount), "5");
    EXPECT_EQ(Text(dialog->label_VipPointAmount), "5");
    // "level_01" holds exactly one reward: its item shows in the grid.
    ASSERT_NE(dialog->DisplayedChestReward(), nullptr);
    EXPECT_TRUE(dialog->rewardItem.get()->activeSelf());
    EXPECT_EQ(dialog->rewardItem.get()->transform()->parent(), dialog->grid.get()->transform());
}

TEST_F(LevelScreensFixture, CollectGrantsTheRewardsAndSavesOnceEvenWhenTappedTwice) {
    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    auto row = Band(10, 100, 500, 3, 5);
    dialog->Show(row, 7);
    // The balances are read after Show and before the taps, so the differences below come from
    // collecting alone.
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    const int cash = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
    const int vip_points = progression->CurrentVIPPoints();
    engine::UIButton* collect = dialog->button_collect.get();
    collect->OnClick();
    collect->OnClick();  // the dialog is closing: this tap must grant nothing
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins + 500);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency), cash + 3);
    EXPECT_EQ(progression->CurrentVIPPoints(), vip_points + 5);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    // The enabled flag and the escape lock are checked right after the taps, but the object and
    // the popup count only after a few frames, by when the close has finished.
    game.RunFrames(5);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
}

TEST_F(LevelScreensFixture, ALevelUpOpensTheDialogWithTheCompletedLevelsRowAndCollectPaysItOnce) {
    LevelUpIntoBand(100);
    // The dialog does not open within add_xp; it waits for a free screen first, so the test lets
    // time pass before looking.
    game.RunSeconds(2.5);
    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    ASSERT_TRUE(dialog->enabled());
    EXPECT_EQ(dialog->CurrentLevel(), 2);
    const RowPtr<LevelData> completed = dialog->CurrentLevelData();  // the band of level 1
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(Text(dialog->label_CoinAmount), std::to_string(completed->reward_gold));
    // The counter holds the level-ups that are not collected yet: 1 while the dialog is open, 0
    // once Collect has paid.
    EXPECT_EQ(progression->LevelUpCounter(), 1);
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    // Levelling up may have saved already, so the count restarts here and catches only what
    // Collect does.
    saves = 0;
    dialog->OnCollectButtonClick();
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins + completed->reward_gold);
    EXPECT_EQ(progression->LevelUpCounter(), 0);
    EXPECT_EQ(saves, 1);
    game.RunSeconds(2.5);
    // The wait for a free screen that started while the dialog opened ends now: nothing waits, so
    // the paid row does not open (and pay) again.
    EXPECT_FALSE(dialog->enabled());
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins + completed->reward_gold);
}

TEST_F(LevelScreensFixture, ClosingWithoutCollectGrantsNothing) {
    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    dialog->Show(Band(10, 100, 500), 7);
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    dialog->HideGUIPopup(nullptr);
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), coins);
    // Show takes the escape lock, so closing has to give it back on this path as well, not just
    // after Collect.
    EXPECT_FALSE(GUIManager::LockEscapeButton);
}

TEST_F(LevelScreensFixture, TheLayoutShowsTheThemeUnlockedAtOrAfterTheLevel) {
    // Shipped themes unlock at 1, 10, 20, 35 and 50 (ids 1, 2, 3, 4, 5).
    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    // Each case is level, expected theme id, and whether it is unlocked. Level 10 meets theme 2
    // exactly, so it shows as unlocked; level 11 has passed it and looks ahead to theme 3 at level
    // 20, still locked. Level 51 is beyond the last theme at 50, and id 0 stands for no theme.
    const std::vector<std::tuple<int, int, bool>> cases = {
        {10, 2, true}, {11, 3, false}, {50, 5, true}, {51, 0, false}};
    for (auto [level, theme, unlocked] : cases) {
        dialog->UpdateDisplay(Band(10, 100, 1), level);
        EXPECT_EQ(dialog->DisplayedThemeId(), theme) << "level " << level;
        EXPECT_EQ(dialog->DisplayedThemeUnlocked(), unlocked) << "level " << level;
        EXPECT_EQ(dialog->machineThemeDisplayObject.get()->activeSelf(), theme != 0);
        // The _B settings go with a shown theme and the _A settings with none, for the background
        // height and for the y of the top block alike. Both have to switch together, also when the
        // same dialog is updated again for another level.
        const TextureDisplayConfig& expected =
            theme ? dialog->bg_01_DisplayConfig_B : dialog->bg_01_DisplayConfig_A;
        EXPECT_EQ(dialog->bg01.get()->height(), expected.height);
        EXPECT_FLOAT_EQ(dialog->top.get()->localPosition().y, theme ? dialog->topYPos_B : dialog->topYPos_A);
        if (theme != 0) {
            // The display shows the theme's drawing and level, locked until the level reaches it.
            engine::GameObject* display = dialog->machineThemeDisplayObject.get();
            EXPECT_EQ(Text(ChildLabel(display, "unlockLevel")),
                      "Required level " +
                          std::to_string(DataManager::GetMachineThemeDataByID(theme)->unlock_level));
            EXPECT_NE(ChildTexture(display, "drawing"), nullptr) << "level " << level;
            EXPECT_EQ(display->transform()->Find("lock")->gameObject()->activeSelf(), !unlocked);
        }
    }
}

TEST_F(LevelScreensFixture, ClosingHandsOverToTheRatePromptAtFiveTenAndTwentyFiveOnly) {
    for (int level : {4, 5, 6, 10, 25, 26})
        EXPECT_EQ(LevelUpDialog::ShowsRatePrompt(level, false), level == 5 || level == 10 || level == 25)
            << level;
    // A true second argument holds the prompt back even at level 5, which would otherwise show it.
    EXPECT_FALSE(LevelUpDialog::ShowsRatePrompt(5, true));

    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    int prompts = 0;
    // The callback is replaced by a counter, so the test sees the handover without opening a real
    // prompt. Of the two rounds below, level 5 calls it and level 6 does not, which leaves the
    // count at 1. The frames after each close give the handover time to happen.
    dialog->showRatePrerequisiteDialog = [&prompts] { ++prompts; };
    for (int level : {5, 6}) {
        dialog->Show(Band(10, 100), level);
        dialog->HideGUIPopup(nullptr);
        game.RunFrames(2);
    }
    EXPECT_EQ(prompts, 1);
}

TEST(LevelUpDialogCoinBucket, BucketsTheCoinsHeld) {
    // The upper limit belongs to its bucket: 20 is still Coin0_20 and 21 starts the next one. From
    // 301 on there is no upper limit. The function needs no game, so this test goes without the
    // fixture.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "Coin0_20"},     {20, "Coin0_20"},     {21, "Coin21_50"},    {50, "Coin21_50"},
        {100, "Coin51_100"}, {101, "Coin101_300"}, {300, "Coin101_300"}, {301, "Coin300+"}};
    for (const auto& [coins, bucket] : cases)
        EXPECT_EQ(LevelUpDialog::CoinBucket(coins), bucket) << coins;
}

// ---- XP bar ----

TEST_F(LevelScreensFixture, TheXpBarFollowsProgressAndShowsThePercentageForTwoSeconds) {
    GUILevelProgressBar* bar = GUIManager::MainPage()->levelProgressBar.get();
    ASSERT_TRUE(bar->IsInitialized);
    EXPECT_EQ(Text(bar->label_CurrentLevel), "LV 1");
    // The fractions below rest on this number, so the test stops here if the shipped table's first
    // band changes.
    ASSERT_EQ(progression->NextLevelXPRequirement(), 15);  // the first band of the shipped table
    progression->add_xp(6, false);                         // 6 of 15
    // 6 / 15 = 0.4, and the progress bar, the scale of the particle container, the emission rate
    // and the percentage text all have to follow that one fraction. They are up to date as soon as
    // add_xp returns.
    EXPECT_FLOAT_EQ(bar->levelProgress.get()->value(), 0.4f);
    EXPECT_FLOAT_EQ(bar->p_xp_bar_container.get()->localScale().x, 0.4f);
    EXPECT_FLOAT_EQ(bar->p_xp_bar.get()->emissionRate, 8.0f);
    EXPECT_EQ(Text(bar->label_XP), "40%");
    // The percentage and the level label take turns, and the swap is checked after a frame has
    // run. The 2.5 seconds further down outlast the two-second display, so the level is back by
    // then.
    game.Frame();
    EXPECT_TRUE(bar->label_XP.get()->gameObject()->activeSelf());
    EXPECT_FALSE(bar->label_CurrentLevel.get()->gameObject()->activeSelf());
    game.RunSeconds(2.5);
    EXPECT_FALSE(bar->label_XP.get()->gameObject()->activeSelf());
    EXPECT_TRUE(bar->label_CurrentLevel.get()->gameObject()->activeSelf());
}

TEST_F(LevelScreensFixture, ALevelUpShowsTheNewLevelAtOnceAndTheBarStopsFollowingWhenTheMainPageHides) {
    GUILevelProgressBar* bar = GUIManager::MainPage()->levelProgressBar.get();
    // Some XP comes first so that the percentage is on display when the level rises. The level-up
    // then has to cut those two seconds short and bring the level label back by the next frame.
    progression->add_xp(4, false);
    game.Frame();
    LevelUpIntoBand(100);
    EXPECT_EQ(Text(bar->label_CurrentLevel), "LV 2");
    EXPECT_FLOAT_EQ(bar->levelProgress.get()->value(), 0.0f);
    game.Frame();
    EXPECT_TRUE(bar->label_CurrentLevel.get()->gameObject()->activeSelf());
    EXPECT_FALSE(bar->label_XP.get()->gameObject()->activeSelf());

    GUIManager::LevelPage()->Show(nullptr);  // the main page hides
    // Level 2 needs 100 XP here, so a bar that still followed would move to 0.5. It stays at 0
    // because it stops listening while the main page is hidden.
    progression->add_xp(50, false);
    EXPECT_FLOAT_EQ(bar->levelProgress.get()->value(), 0.0f);
}

// ---- level page ----

TEST_F(LevelScreensFixture, TheLevelPageShowsTheBandsRewardsCentred138Apart) {
    LevelPage* page = GUIManager::LevelPage();
    page->Show(nullptr);
    struct Case {
        int gold, cash, vip;
        std::vector<float> xs;
    };
    // The entries shown are centred around 0 with a step of 138, so n entries start at -(n - 1) *
    // 69. Two give -69 and 69, three give -138, 0 and 138, and a single one sits at 0. A reward of
    // 0 hides its entry and leaves no gap.
    const std::vector<Case> cases = {
        {500, 0, 10, {-69, 69}}, {500, 2, 10, {-138, 0, 138}}, {0, 2, 0, {0}}, {0, 0, 0, {}}};
    for (const Case& c : cases) {
        DataManager::levelDataList = {Band(9999, 100, c.gold, c.cash, c.vip)};
        // The page is already open when the table changes. This call lets the progression take up
        // the new row for the player's level with no XP, and UpdateTitle then redraws the page
        // from it.
        progression->calc_xp_to_reach_next_level(progression->CurrentLevel(), 0);
        page->UpdateTitle();
        std::vector<float> xs;
        // The labels are visited in the order coins, cash, VIP points, so the collected positions
        // also prove the order from left to right. Comparing floats exactly works because these
        // are whole numbers.
        for (const auto* label : {&page->label_CoinAmount, &page->label_Cash, &page->label_VipPointAmount})
            if (EntryShown(*label))
                xs.push_back(EntryX(*label));
        EXPECT_EQ(xs, c.xs) << c.gold << "/" << c.cash << "/" << c.vip;
    }
    // The last case has no gold. Its entry is hidden, yet the label is still rewritten, so no
    // amount from an earlier case stays behind.
    EXPECT_EQ(Text(page->label_CoinAmount), "0");
}

TEST_F(LevelScreensFixture, TheLevelPageShowsTheXpWithDigitGroupingAndTheNextTheme) {
    LevelUpIntoBand(2000);  // to level 2, which needs 2000
    progression->add_xp(1500, false);
    LevelPage* page = GUIManager::LevelPage();
    page->Show(nullptr);
    // 1500 of 2000 XP makes the bar 0.75. The leading space is part of the label's text, so the
    // comparison needs it.
    EXPECT_EQ(Text(page->label_NextLevelXP), " 1,500/2,000");
    EXPECT_FLOAT_EQ(page->levelProgress.get()->value(), 0.75f);
    EXPECT_EQ(Text(page->label_Level), "2");
    EXPECT_EQ(page->DisplayedThemeId(), 2);  // the theme of level 10
    EXPECT_TRUE(page->themeDisplayObject.get()->activeSelf());
    EXPECT_EQ(Text(ChildLabel(page->themeDisplayObject.get(), "unlockLevel")), "Required level 10");
    EXPECT_NE(ChildTexture(page->themeDisplayObject.get(), "drawing"), nullptr);
    EXPECT_TRUE(page->themeDisplayObject.get()->transform()->Find("lock")->gameObject()->activeSelf());
    // The reward block has two places, one for a page with a theme and one for a page without. At
    // level 2 a theme still lies ahead, so the first applies.
    EXPECT_EQ(page->rewardContainer.get()->localPosition(), page->rewardPositionHasNewMachine);
    progression->add_xp(100, false);  // followed while shown
    EXPECT_EQ(Text(page->label_NextLevelXP), " 1,600/2,000");
    EXPECT_EQ(page->sprite_vipIcon.get()->spriteName(), "vip_1");
}

TEST_F(LevelScreensFixture, APlayerPastEveryThemeSeesNoThemeAndTheOtherRewardPosition) {
    // The last theme unlocks at level 50, so at level 60 nothing is left to announce: the id is 0,
    // the display is off and the rewards take their other position.
    progression->set_CurrentLevel(60);
    LevelPage* page = GUIManager::LevelPage();
    page->Show(nullptr);
    EXPECT_EQ(page->DisplayedThemeId(), 0);
    EXPECT_FALSE(page->themeDisplayObject.get()->activeSelf());
    EXPECT_EQ(page->rewardContainer.get()->localPosition(), page->rewardPositionNoNewMachine);
}

TEST_F(LevelScreensFixture, TheLevelPagesBackButtonBouncesInAndIsScaledAwayAfterTheHide) {
    LevelPage* page = GUIManager::LevelPage();
    engine::Transform* back = page->backButton.get()->transform();
    // The button starts at scale 0, so it cannot be seen before its animation. One second is
    // enough for the bounce to settle at 1, and a frame after the hide it is back at 0, ready for
    // the next Show.
    EXPECT_FLOAT_EQ(back->localScale().x, 0.0f);
    page->Show(nullptr);
    game.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(back->localScale().x, 1.0f);
    page->HideGUIPopup(nullptr);
    game.Frame();
    EXPECT_FLOAT_EQ(back->localScale().x, 0.0f);
    EXPECT_FALSE(page->gameObject()->activeSelf());
}

// ---- VIP dialog ----

TEST_F(LevelScreensFixture, TheVipListHoldsEveryVipLevelWithItsBenefitRows) {
    VIPDialog* dialog = GUIManager::VIPDialog();
    ASSERT_EQ(dialog->TotalItemCount(), 8);
    // piggy_bank per VIP level in the shipped table: 0 0 1 1 2 3 4 6.
    const std::vector<size_t> rows = {9, 9, 9, 9, 9, 9, 10, 12};
    for (int i = 0; i < 8; ++i) {
        VIPListItem* item = dialog->Items()[static_cast<size_t>(i)].get();
        // The object's name counts from 0, while the title and the icon count from 1: item 0 is
        // VIP 1.
        EXPECT_EQ(item->gameObject()->name(), std::to_string(i));
        EXPECT_EQ(Text(item->label_name), "VIP " + std::to_string(i + 1) + " Benefits");
        EXPECT_EQ(item->sprite_icon.get()->spriteName(), "vip_" + std::to_string(i + 1));
        EXPECT_EQ(item->Contents().size(), rows[static_cast<size_t>(i)]) << "VIP " << i;
    }
    const auto& vip5 = dialog->Items()[4].get()->Contents();  // two piggy banks, then one empty row
    EXPECT_EQ(Text(vip5[0].get()->label_value), "80 Coins");
    EXPECT_EQ(Text(vip5[1].get()->label_name), "Coin Package");
    EXPECT_EQ(Text(vip5[6].get()->label_name), "$1.99 Piggy Bank");
    EXPECT_EQ(Text(vip5[7].get()->label_name), "$4.99 Piggy Bank");
    EXPECT_EQ(Text(vip5[7].get()->label_value), "Free");
    EXPECT_EQ(Text(vip5[8].get()->label_name), "");
    // The backgrounds alternate, starting without one. The empty filler row at index 8 takes its
    // turn in the pattern like the others.
    const std::vector<bool> backgrounds = {false, true, false, true, false, true, false, true, false};
    for (size_t i = 0; i < backgrounds.size(); ++i)
        EXPECT_EQ(vip5[i].get()->texture_background.get()->gameObject()->activeSelf(), backgrounds[i]) << i;
}

TEST_F(LevelScreensFixture, MorePiggyBanksThanThePiggyTableHoldsAreCutToTheTable) {
    VIPListItem* item = GUIManager::VIPDialog()->Items()[0].get();
    // The row is copied before it is changed, because the table holds shared pointers and editing
    // the original would change the table itself. The log capture has to exist before SetDisplay,
    // or the message would be missed.
    auto row = std::make_shared<VIPData>(*DataManager::vipDataList[0]);
    row->piggy_bank = 9;
    engine::LogCapture log;
    item->SetDisplay(row);
    EXPECT_EQ(item->Contents().size(), 12u);  // 6 benefits and the 6 piggy rows the table has
    EXPECT_TRUE(log.Contains("piggy banks"));
}

TEST_F(LevelScreensFixture, TheVipDialogShowsTheCurrentRowAndCentresOnIt) {
    VIPDialog* dialog = GUIManager::VIPDialog();
    // The points are set before Show, which reads them: 3 of the 10 that the first level needs
    // fill the bar to 0.3. The index counts from 0, so VIP 1 is index 0.
    core().vipPoints = 3;
    dialog->Show();
    EXPECT_EQ(Text(dialog->label_vipName), "VIP 1");
    EXPECT_EQ(Text(dialog->label_vipPoints), "3/10");
    EXPECT_FLOAT_EQ(dialog->progressBar.get()->value(), 0.3f);
    EXPECT_EQ(dialog->CurrentIndex(), 0);
    game.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(dialog->window.get()->localScale().x, 1.0f);
    EXPECT_EQ(dialog->currentIndicator.get()->localPosition(), dialog->indicators[0].get()->localPosition());
    dialog->HideGUIPopup(nullptr);
    game.Frame();
    EXPECT_TRUE(dialog->gameObject()->activeSelf());  // the window scales out first
    game.RunSeconds(1.0);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(dialog->window.get()->localScale().x, 0.0f);
}

TEST_F(LevelScreensFixture, AVipRiseOpensTheDialogOnTheNextRow) {
    VIPDialog* dialog = GUIManager::VIPDialog();
    // The first level needs 10 points, so 12 raise the level and carry 2 over, shown as 2/50 on
    // the next row. No frame runs before the checks: the dialog opens within AddAmount, with the
    // indicator already on the second row.
    PlayerStats::AddAmount(PlayerResourceType::VIPPoints, 12, PlayerResourceChangeType::Debug);
    ASSERT_TRUE(dialog->enabled());
    EXPECT_EQ(dialog->CurrentIndex(), 1);
    EXPECT_EQ(Text(dialog->label_vipName), "VIP 2");
    EXPECT_EQ(Text(dialog->label_vipPoints), "2/50");
    EXPECT_EQ(dialog->currentIndicator.get()->localPosition(), dialog->indicators[1].get()->localPosition());
}

TEST_F(LevelScreensFixture, AVipRisePaidFromAnOpenDialogOpensTheVipDialogOverIt) {
    VIPDialog* vip = GUIManager::VIPDialog();
    engine::UIPanel* vip_panel = vip->panel.get();
    ASSERT_NE(vip_panel, nullptr);
    // The depth is noted before the dialog is first shown, as the value it has to come back to at
    // the end of the test.
    const int layout_depth = vip_panel->depth;
    auto* list_clip = vip->grid.get()->transform()->parent()->gameObject()->GetComponent<engine::UIPanel>();
    ASSERT_NE(list_clip, nullptr);
    // The list is clipped by a panel of its own with its own depth. Whenever the window's depth
    // changes, this one has to move by the same amount, or the rows would no longer be drawn in
    // their place relative to the window.
    const int list_over_window = list_clip->depth - layout_depth;
    struct Case {
        const char* payer;
        GUIPopup* dialog;
        std::function<void()> show;
        std::string product;
    };
    auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
    auto* piggy = dynamic_cast<PiggyBankDialog*>(GUIManager::PiggyBankDialog());
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(piggy, nullptr);
    // The case table below reads the product id from this row, so it must exist before the table
    // is built.
    ASSERT_NE(PiggyBankManager::CurrentPigData(), nullptr);
    // The shop sits above the VIP dialog's own depth; the piggy bank below it.
    const Case cases[] = {
        {"shop", shop, [shop] { shop->Show(ShopDataType::Cash); }, "cash_9999"},
        {"piggy bank", piggy, [piggy] { piggy->Show(nullptr); },
         PiggyBankManager::CurrentPigData()->product_id},
    };
    for (const Case& c : cases) {
        c.show();
        game.RunSeconds(0.6);
        ASSERT_TRUE(c.dialog->enabled()) << c.payer;
        ASSERT_FALSE(vip->enabled()) << c.payer;
        const int vip_level = progression->VipLevel();
        // One point short of the threshold, the VIP points that come with the purchase are enough
        // to raise the level, whichever product is bought.
        core().vipPoints = progression->CurrentVIPData()->vip_points - 1;  // one point short of the next
        // Billing starts the purchase, the scripted host posts its success, and the frame lets the
        // game handle the result.
        Platform::Billing(c.product);
        ScriptedHost::PostPurchaseSuccess(c.product);
        game.Frame();
        ASSERT_GT(progression->VipLevel(), vip_level) << c.payer;
        ASSERT_TRUE(vip->enabled()) << c.payer;
        EXPECT_EQ(GUIPopup::CurrentPopup(), vip) << c.payer;
        // Drawn over the paying dialog, the list's rows with it.
        const int payer_depth = c.dialog->panel.get()->depth;
        EXPECT_GT(vip_panel->depth, payer_depth) << c.payer;
        // The dialog rises only as far as it has to. Over a payer at or above its own depth it
        // goes to the payer's depth + 1; over a lower one it keeps its layout depth.
        EXPECT_EQ(vip_panel->depth, std::max(layout_depth, payer_depth + 1)) << c.payer;
        EXPECT_EQ(list_clip->depth - vip_panel->depth, list_over_window) << c.payer;
        game.RunSeconds(4.0);  // the piggy bank stays locked while its pay-out flies
        // The VIP dialog lies on top, so it closes first and the payer after it, each with time to
        // finish. The next case then starts with neither of them open.
        vip->HideGUIPopup(nullptr);
        game.RunSeconds(0.6);
        c.dialog->HideGUIPopup(nullptr);
        game.RunSeconds(0.6);
        ASSERT_FALSE(c.dialog->enabled()) << c.payer;
    }
    // Opened with no other dialog, it is back at its own depth.
    vip->Show();
    EXPECT_EQ(vip_panel->depth, layout_depth);
    EXPECT_EQ(list_clip->depth - vip_panel->depth, list_over_window);
}

TEST_F(LevelScreensFixture, AtTheLastVipLevelThePointsShowTwiceAndTheBarIsFull) {
    VIPDialog* dialog = GUIManager::VIPDialog();
    // Levels count from 0, so 7 is the last of the eight. No further threshold exists to measure
    // against, which is why the points stand on both sides of the slash and the bar is simply
    // full.
    core().vipLevel = 7;
    core().vipPoints = 6000;
    dialog->Show();
    EXPECT_EQ(Text(dialog->label_vipName), "VIP 8");
    EXPECT_EQ(Text(dialog->label_vipPoints), "6000/6000");
    EXPECT_FLOAT_EQ(dialog->progressBar.get()->value(), 1.0f);
    EXPECT_EQ(dialog->CurrentIndex(), 7);
}

TEST_F(LevelScreensFixture, AZeroVipThresholdShowsAFullBarInsteadOfDividingByZero) {
    // The table is static, so the rows are kept here and put back at the end. The changed row is a
    // copy, because the kept list shares its row pointers with the table.
    auto rows = DataManager::vipDataList;
    auto zero = std::make_shared<VIPData>(*rows[0]);
    zero->vip_points = 0;
    DataManager::vipDataList[0] = zero;
    VIPDialog* dialog = GUIManager::VIPDialog();
    dialog->UpdateTitle();
    EXPECT_FLOAT_EQ(dialog->progressBar.get()->value(), 1.0f);
    DataManager::vipDataList = rows;
}

}  // namespace

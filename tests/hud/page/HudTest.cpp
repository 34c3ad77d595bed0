/*
 * Runs the main HUD page inside a fully started game and compares labels, positions, layers and
 * sent events with what a player should see. The fixture starts the game, waits out the loading,
 * closes the welcome dialog if it is up and keeps a pointer to the page. The tests then drive the
 * page in two ways: by calling its state setters directly, or by turning a button into a screen
 * point and tapping there. Checks on animated results follow an explicit run of game time, since a
 * tap or a setter only starts the motion. Wallet, save, level and time scale are reached through
 * static accessors and are set before the page is asked to react to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/tutorials/PointingPrompt.h"
#include "app/tutorials/TutorialAnchor.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/regen/WelcomeBackDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/LevelPage.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "hud/page/MainPage.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/themes/MachineThemePage.h"
#include "tests/support/GameHarness.h"
#include "tools/autoplay/TapTargets.h"

namespace {

using Triple = std::vector<std::string>;

/// The HUD of the running game: its counters, its column of level-gated buttons and the pages its
/// buttons open, tapped through the window's input path as a player would.
class Hud : public ::testing::Test {
protected:
    // The asserts are fatal on purpose: when one fails in SetUp, gtest skips the test body, so the
    // tests may use `page` without checking it.
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        // A missing dialog and a disabled one are both passed over. An open one has to go first,
        // because it would lie over the HUD, and the extra second lets its closing finish before
        // the page is checked.
        if (WelcomeBackDialog* dialog = GUIManager::WelcomeBackDialog(); dialog && dialog->enabled()) {
            dialog->HideGUIPopup(nullptr);
            game.RunSeconds(1.0);
        }
        page = GUIManager::MainPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->enabled());
    }
    /// Taps `button` where the UI camera hits it; false when it cannot be hit (hidden or covered).
    bool Tap(const engine::Handle<engine::UIButton>& button) {
        const engine::UIButton* b = button.get();
        // A button that is gone takes the same path as one that cannot be hit: both end as an
        // empty point and a false result, with no tap sent.
        const auto point = b ? ScreenPointOfButton(*b) : std::nullopt;
        if (!point)
            return false;
        game.TapScreenPoint(*point);
        return true;
    }
    // A missing label yields a marker text, so a comparison fails with a readable message instead
    // of reading through null.
    std::string Text(const engine::Handle<engine::UILabel>& label) {
        return label.get() ? label.get()->text() : std::string("<none>");
    }
    // The whole event must match, string by string and in order. `Triple` is a plain vector, so
    // the compiler does not enforce three parts, and an event of another length just never
    // matches.
    bool Sent(const Triple& event) {
        const auto events = game.host().Events();
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Local y is the measure in which the page states its slots, so the result compares directly
    // with the values of `LeftButtonYAxis`. The button must exist.
    float SlotOf(const engine::Handle<engine::UIButton>& button) {
        return button.get()->transform()->localPosition().y;
    }
    // This only sets the flag in the save record. The page is not told, so the tests call its
    // button setters afterwards.
    void UnlockFirstPrize() { SavedDataManager::playerSave()->record().set_firsttimecollectprize(true); }

    GameHarness game;
    MainPage* page = nullptr;
};

// Both labels are compared with the wallet itself and not with fixed numbers, so the test does not
// depend on what a new player starts with.
TEST_F(Hud, CountersShowTheWalletAndFollowIt) {
    game.RunSeconds(1.0);
    const int coins = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    EXPECT_EQ(Text(page->widgetPrimary.get()->m_label), std::to_string(coins));
    PlayerStats::AddAmount(PlayerResourceType::PremiumCurrency, 7, PlayerResourceChangeType::Debug);
    // The premium label gets three seconds to reach the new amount before it is read.
    game.RunSeconds(3.0);
    EXPECT_EQ(Text(page->widgetPremium.get()->m_label),
              std::to_string(PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency)));
}

// The bonus group stands in the slot after the last active button: with no buttons it is at
// slots[0], with prize and themes shown it is at slots[2].
TEST_F(Hud, ANewPlayerHasNoColumnButtonsAndTheFirstPrizeBringsPrizeAndThemes) {
    const std::vector<float> slots = page->LeftButtonYAxis();
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_TRUE(page->LeftActivateButtons().empty());
    EXPECT_FLOAT_EQ(page->leftBonusButtons.get()->localPosition().y, slots[0]);
    EXPECT_FALSE(page->button_MachineTheme.get()->gameObject()->activeSelf());
    UnlockFirstPrize();
    // The resting x has to be read before the button is switched on, because the slide then moves
    // the button away from it.
    const float column_x = page->button_MachineTheme.get()->transform()->localPosition().x;
    EXPECT_LT(column_x, -100.0f) << "the left column stands at the left";
    page->SetPrizeButtonState(true, true);
    page->SetMachineThemeButtonState(true, true);
    EXPECT_TRUE(page->button_MachineTheme.get()->gameObject()->activeSelf());
    // The y slots are final as soon as the setters return. Only x is still moving, which is why
    // these checks need no run of time.
    EXPECT_FLOAT_EQ(SlotOf(page->button_Prize), slots[0]);
    EXPECT_FLOAT_EQ(SlotOf(page->button_MachineTheme), slots[1]);
    EXPECT_FLOAT_EQ(page->leftBonusButtons.get()->localPosition().y, slots[2]);
    // The theme button slides in from the left into its column in 0.3 s, whatever the time scale.
    EXPECT_LT(page->button_MachineTheme.get()->transform()->localPosition().x, column_x - 100.0f);
    // Half a second outlasts the slide of 0.3 s, so x must now equal the resting value exactly.
    game.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(page->button_MachineTheme.get()->transform()->localPosition().x, column_x);
}

// The order checked is daily quest, prize, badge, themes, whatever the order of the calls. Five
// slots hold these four buttons plus the bonus group in the last one.
TEST_F(Hud, TheLeftColumnSortsByPriorityAndNeverGrowsPastItsSlots) {
    const std::vector<float> slots = page->LeftButtonYAxis();
    // The badge first, then the others in any order: the column stands by priority.
    page->SetBadgeButtonState(true, false);
    // With the badge alone the bonus group moves down by one slot. The badge itself later ends at
    // slots[2], once the daily quest and the prize have gone in above it.
    EXPECT_FLOAT_EQ(SlotOf(page->button_Badge), slots[0]);
    EXPECT_FLOAT_EQ(page->leftBonusButtons.get()->localPosition().y, slots[1]);
    // Repeating the calls shows that a button already in the column is not entered again: twelve
    // calls over three rounds add three buttons to the badge, so the count stays at 4.
    for (int round = 0; round < 3; ++round) {
        page->SetMachineThemeButtonState(true, true);
        page->SetPrizeButtonState(true, true);
        page->SetPrizeButtonState(true, false);
        page->SetDailyQuestButtonState(true, true);
    }
    ASSERT_EQ(page->LeftActivateButtons().size(), 4u);
    EXPECT_FLOAT_EQ(SlotOf(page->button_DailyQuest), slots[0]);
    EXPECT_FLOAT_EQ(SlotOf(page->button_Prize), slots[1]);
    EXPECT_FLOAT_EQ(SlotOf(page->button_Badge), slots[2]);
    EXPECT_FLOAT_EQ(SlotOf(page->button_MachineTheme), slots[3]);
    EXPECT_FLOAT_EQ(page->leftBonusButtons.get()->localPosition().y, slots[4]);
}

TEST_F(Hud, TutorialPromptsPointAtTheHudButtonsWhereverTheColumnMovesThem) {
    // A prompt that is null, of another kind or without a target gives a point a million units
    // away, so the distance check fails for it instead of crashing.
    const auto aim = [](TutorialPrompt* prompt) -> engine::Vector3 {
        auto* pointing = dynamic_cast<PointingPrompt*>(prompt);
        const engine::GameObject* target = pointing ? pointing->target.get() : nullptr;
        return target ? target->transform()->position() : engine::Vector3{-1e6f, 0, 0};
    };
    // World positions are used on both sides, because the prompt target and the button need not
    // share a parent.
    const auto at = [](const engine::Handle<engine::UIButton>& button) {
        return button.get()->gameObject()->transform()->position();
    };
    // The daily quest button joins the column ahead of the prize button and moves it down a slot.
    page->SetPrizeButtonState(true, false);
    page->SetDailyQuestButtonState(true, false);
    // One frame lets the prompt targets catch up with the buttons that have just moved.
    game.Frame();
    struct Case {
        const char* name;
        TutorialPrompt* prompt;
        engine::Vector3 button;
    };
    // The button positions are read when this list is built, after the frame above, so both sides
    // of the comparison belong to the same moment.
    for (const Case& c :
         {Case{"daily quest", TutorialManager::DailyQuestTutorial(), at(page->button_DailyQuest)},
          Case{"piggy bank", TutorialManager::PiggyBankTutorial(), at(page->button_PiggyBank)},
          Case{"out of coins", TutorialManager::NotEnoughCoinTutorial(), at(page->button_PrimaryCurrency)},
          Case{"shake", TutorialManager::ShakeSystemTutorial(),
               page->shakeButtonLocation.get()->position()}}) {
        ASSERT_NE(c.prompt, nullptr) << c.name;
        EXPECT_LT((aim(c.prompt) - c.button).magnitude(), 0.01f) << c.name;
    }
    // A prompt that presses through presses the real button.
    const engine::GameObject* anchor =
        dynamic_cast<PointingPrompt*>(TutorialManager::PiggyBankTutorial())->target.get();
    // The target of the prompt is a separate anchor object whose component names the transform it
    // follows.
    const auto* keeper = anchor ? anchor->GetComponent<TutorialAnchor>() : nullptr;
    ASSERT_NE(keeper, nullptr);
    // This compares the transforms themselves and not their positions, so an object that merely
    // stands in the same place as the button would not pass.
    EXPECT_EQ(keeper->follow.get(), page->button_PiggyBank.get()->gameObject()->transform());
}

// Each income restarts the three seconds. With incomes at 0 s and 2 s the sum must still stand at
// 4 s and be gone at 5.5 s, which is 3.5 s after the last one.
TEST_F(Hud, TheIncomeLabelSumsIncomesAndClearsThreeSecondsAfterTheLast) {
    page->pop_up_coin_income(4);
    EXPECT_EQ(Text(page->label_CoinIncrement), "+4");
    game.RunSeconds(2.0);
    page->pop_up_coin_income(6);
    EXPECT_EQ(Text(page->label_CoinIncrement), "+10");
    game.RunSeconds(2.0);  // 4 s after the first, 2 s after the second
    EXPECT_EQ(Text(page->label_CoinIncrement), "+10");
    game.RunSeconds(1.5);
    EXPECT_EQ(Text(page->label_CoinIncrement), "");
    // A return to the page starts afresh: no stale sum.
    page->pop_up_coin_income(5);
    // Showing the page again drops the pending 5, so the next income of 2 reads +2 and not +7.
    page->Show(true);
    page->pop_up_coin_income(2);
    EXPECT_EQ(Text(page->label_CoinIncrement), "+2");
}

// The bar shows the part of the wait already passed: 15 left of 60 gives 1 - 15/60 = 0.75. A
// negative time reads zero, and so does a rate of zero, which could not be divided by.
TEST_F(Hud, TheRegenBarReadsZeroAtTheLimitAndForNoRate) {
    engine::UIProgressBar* bar = page->onlineRegenProgress.get();
    page->UpdateRegenTimer(15, 60);
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    page->UpdateRegenTimer(-1, 60);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
    page->UpdateRegenTimer(10, 0);
    EXPECT_FLOAT_EQ(bar->value(), 0.0f);
}

// Level 7 lies above the levels with a sprite of their own here and shows the same sprite as level
// 0, with the full effect off.
TEST_F(Hud, TheShakeDisplayLightsItsEffectsByLevel) {
    struct Case {
        int level;
        const char* sprite;
        bool full;
    };
    for (const Case& c : {Case{0, "shake_b", false}, Case{2, "shake_y", false}, Case{3, "shake_r", true},
                          Case{7, "shake_b", false}}) {
        page->SetShakeLevelDisplay(c.level);
        EXPECT_EQ(page->sprite_shakePinterMeter.get()->spriteName(), c.sprite) << c.level;
        // The full effect is optional in the scene, so its state is checked only when the object
        // is there.
        if (page->sprite_Full.get()) {
            EXPECT_EQ(page->sprite_Full.get()->activeSelf(), c.full) << c.level;
        }
    }
}

TEST_F(Hud, TheLevelButtonOpensTheLevelPageOnceAndItsCloseBringsTheHudBack) {
    // Earlier calls are dropped so that the count further down sees only the events of these two
    // taps.
    game.host().ClearCalls();
    ASSERT_TRUE(Tap(page->button_Level));
    // A second tap while the HUD hides opens nothing more.
    Tap(page->button_Level);
    // The wait covers the hiding of the HUD and the opening of the level page. The current page is
    // settled only after both.
    game.RunSeconds(1.5);
    LevelPage* level = GUIManager::LevelPage();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(GUIPage::CurrentPage(), level);
    EXPECT_TRUE(Sent({"Button", "Button_Main", "MainButton_Level"}));
    const auto events = game.host().Events();
    // Finding the event would not be enough here: a second tap that got through would show up as a
    // count of 2.
    EXPECT_EQ(std::count(events.begin(), events.end(), Triple{"Button", "Button_Main", "MainButton_Level"}),
              1);
    // The hidden HUD stays active on its hidden layer, where no camera draws it and no tap reaches it.
    engine::GameObject* vip = page->button_VIP.get()->gameObject();
    // Active state and layer are checked together, because hiding works by the layer alone. The
    // VIP button stands for the children, which must change layer along with the page object.
    EXPECT_TRUE(page->gameObject()->activeSelf());
    EXPECT_EQ(page->gameObject()->layer(), MainPage::kHiddenLayer);
    EXPECT_EQ(vip->layer(), MainPage::kHiddenLayer);
    EXPECT_FALSE(Tap(page->button_VIP));
    // Closing the level page is all the test does; the HUD has to return to its shown layer and
    // become the current page by itself.
    level->HideGUIPopup(nullptr);
    game.RunSeconds(1.5);
    EXPECT_EQ(GUIPage::CurrentPage(), page);
    EXPECT_TRUE(page->enabled());
    EXPECT_EQ(page->gameObject()->layer(), MainPage::kShownLayer);
    EXPECT_EQ(vip->layer(), MainPage::kShownLayer);
}

// At scale zero scaled time stands still, so the page change only finishes if it runs on unscaled
// time.
TEST_F(Hud, ThePageOpensWhileTheTimeScaleIsZero) {
    engine::Time::set_timeScale(0.0f);
    ASSERT_TRUE(Tap(page->button_Level));
    game.RunSeconds(1.5);
    EXPECT_EQ(GUIPage::CurrentPage(), GUIManager::LevelPage());
    // The scale is global engine state, so it goes back to normal for whatever runs next.
    engine::Time::set_timeScale(1.0f);
}

TEST_F(Hud, TheThemePageOpenedFromTheHudSwitchesTheWornTheme) {
    Progression::Instance()->set_CurrentLevel(60);
    UnlockFirstPrize();
    page->SetMachineThemeButtonState(true, true);
    // The theme button slides into its place first; a tap during the slide would aim at a moving
    // target.
    game.RunSeconds(0.5);
    game.host().ClearCalls();
    ASSERT_TRUE(Tap(page->button_MachineTheme));
    game.RunSeconds(1.5);
    auto* themes_page = dynamic_cast<MachineThemePage*>(GUIManager::MachineThemePage());
    ASSERT_NE(themes_page, nullptr);
    ASSERT_EQ(GUIPage::CurrentPage(), themes_page);
    // The event name is matched letter for letter, so this spelling has to stay equal to the one
    // the page sends.
    EXPECT_TRUE(Sent({"Button", "Button_Main", "MainButton_MahcineTheme"}));
    MachineThemeController* worn = MachineThemeController::OfMachine(MachineManager::CurrentMachine());
    ASSERT_NE(worn, nullptr);
    // The id is noted before the page is used, both to pick a different row and to prove at the
    // end that the theme has changed.
    const int before = worn->CurrentThemeID();
    // Pick a theme other than the one worn.
    const auto& rows = DataManager::machineThemeDataList;
    int index = 0;
    // This stops at the first row whose id differs from the worn one. If no row differs, or the
    // list is empty, the index runs to the size and the assert below ends the test.
    while (index < static_cast<int>(rows.size()) && rows[static_cast<size_t>(index)]->id == before)
        ++index;
    ASSERT_LT(index, static_cast<int>(rows.size()));
    // The click takes the row index and not the theme id, so the expected id is looked up from the
    // same row afterwards.
    themes_page->OnThemeItemClick(index);
    ASSERT_TRUE(Tap(themes_page->backButton));
    game.RunSeconds(2.0);
    EXPECT_EQ(GUIPage::CurrentPage(), page);
    EXPECT_EQ(worn->CurrentThemeID(), rows[static_cast<size_t>(index)]->id);
    EXPECT_NE(worn->CurrentThemeID(), before);
}

TEST_F(Hud, TheOptionPanelOpensAndClosesAndHidesTheSlotHintWhileOpen) {
    // Level and spins are set before `UpdateSlotHint`, which decides from them whether the hint
    // shows. Without a visible hint at the start, hiding it would prove nothing.
    Progression::Instance()->set_CurrentLevel(8);
    SavedDataManager::playerCoreData()->slotMachineSpins = 2;
    page->UpdateSlotHint();
    EXPECT_TRUE(page->sprite_SlotHint.get()->activeSelf());
    ASSERT_TRUE(Tap(page->button_OpenOption));
    game.RunSeconds(0.6);
    EXPECT_TRUE(page->IsOptionShowing());
    EXPECT_FALSE(page->sprite_SlotHint.get()->activeSelf());
    // After 0.6 s the panel must stand exactly at its open height, so the opening motion has to be
    // finished by then.
    EXPECT_FLOAT_EQ(page->transform_Option.get()->localPosition().y, MainPage::kOptionOpenY);
    ASSERT_TRUE(Tap(page->button_CloseOption));
    game.RunSeconds(0.6);
    EXPECT_FALSE(page->IsOptionShowing());
    // The hint comes back through the closing of the panel alone; the test does not call
    // `UpdateSlotHint` again.
    EXPECT_TRUE(page->sprite_SlotHint.get()->activeSelf());
    EXPECT_FALSE(page->optionPanel.get()->gameObject()->activeSelf());
}

}  // namespace

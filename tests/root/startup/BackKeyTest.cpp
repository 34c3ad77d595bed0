/*
 * Presses the back key in a loaded game and checks what gives way: the top dialog first, then a
 * page other than the main one, and on the main page an exit dialog. Which exit dialog opens
 * depends on the player's coins, on whether an exit row exists for the level and on how recently a
 * video ended. The fixture counts the press event separately from the visible result, so a press
 * that is ignored can be told from one that merely opens nothing.
 */
#include <gtest/gtest.h>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/host/Platform.h"
#include "root/startup/AppMain.h"
#include "data/config/DataManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "engine/input/InputSystem.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/page/MainPage.h"
#include "tests/support/GameHarness.h"

namespace {

// Makes the inherited ShowInternal callable from a test, so a plain popup can be opened without a
// real dialog.
class TestDialog : public GUIPopup {
    DECLARE_COMPONENT(TestDialog)
public:
    void Show() { ShowInternal(nullptr); }
};

// The same for a page, giving the tests a current page that is not the main page.
class TestPage : public GUIPage {
    DECLARE_COMPONENT(TestPage)
public:
    void Show() { ShowInternal(nullptr); }
};

class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();  // the loading cover unlocks the back key
        app = AppMain::Instance();
        // Counts presses that get through to listeners; a press swallowed by the escape lock does
        // not raise it.
        AppMain::on_hardware_button_pressed_event.Add([this] { ++presses; });
    }
    // Runs one frame after the press, so that callers check the state once the press has been
    // dealt with.
    void PressBack() {
        app->OnBackKey();
        game.Frame();
    }
    template <class T>
    T* MakeDialog(const char* name) {
        return game.engine().scene().CreateGameObject(name)->AddComponent<T>();
    }
    /// The shipped exit rows reach up to level 9999; above it there is none.
    static void LeaveNoExitRow() { Progression::Instance()->set_CurrentLevel(10000); }
    bool ExitOpen() { return GUIManager::ExitDialog()->enabled(); }
    bool FreeCoinExitOpen() { return GUIManager::ExitDialogWithFreeCoin()->enabled(); }

    GameHarness game;
    AppMain* app = nullptr;
    int presses = 0;
};

TEST_F(BackKey, HidesOnlyTheTopDialog) {
    auto* a = MakeDialog<TestDialog>("A");
    auto* b = MakeDialog<TestDialog>("B");
    a->Show();
    b->Show();
    // B was shown last and is therefore on top; A needs a press of its own.
    PressBack();
    EXPECT_FALSE(b->enabled());
    EXPECT_TRUE(a->enabled());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);
    PressBack();
    EXPECT_FALSE(a->enabled());
    // The press that closed the last dialog does not also open the exit dialog: one press does one
    // thing.
    EXPECT_FALSE(ExitOpen());
    EXPECT_EQ(presses, 2);
}

TEST_F(BackKey, OnAnotherPageHidesThatPage) {
    auto* page = MakeDialog<TestPage>("Other");
    page->Show();
    ASSERT_EQ(GUIPage::CurrentPage(), page);
    PressBack();
    EXPECT_FALSE(page->enabled());
    EXPECT_EQ(GUIPage::CurrentPage(), nullptr);
    EXPECT_FALSE(ExitOpen());
    PressBack();  // no dialog and no page: nothing
    EXPECT_FALSE(ExitOpen());
}

TEST_F(BackKey, IgnoredEntirelyWhileTheEscapeLockIsSet) {
    // 100 coins lead to the plain exit dialog, which is the one ExitOpen looks at.
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 100);
    GUIManager::LockEscapeButton = true;
    PressBack();
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(ExitOpen());
    // The flag is static and would outlast this test, so it is cleared here, which also shows that
    // the same press then works.
    GUIManager::LockEscapeButton = false;
    PressBack();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(ExitOpen());
}

TEST_F(BackKey, TheEscapeKeyOfTheInputLayerIsTheBackKey) {
    auto* input = game.engine().GetSystem<engine::InputSystem>();  // the game runs on one
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 100);
    // Only the change from up to down counts. The key stays down over two frames and still gives
    // one press.
    input->OnKey(engine::KeyCode::Escape, true);
    game.Frame();
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(ExitOpen());
    game.Frame();  // held down: no second press
    input->OnKey(engine::KeyCode::Escape, false);
    game.Frame();
    EXPECT_EQ(presses, 1);
}

// One row of the exit table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The expected video and reward are compared only when the free coin
// dialog is expected.
struct ExitCase {
    const char* name;
    int coins;
    bool has_row;
    bool video_ready;
    float seconds_since_video;
    bool expect_free_coin_dialog;
    bool expect_video;
    int expect_reward;
};

class BackKeyOnMainPage : public BackKey, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(BackKeyOnMainPage, OpensTheRightExitDialog) {
    const ExitCase& c = GetParam();
    ASSERT_TRUE(GUIPage::CurrentPage()->IsMainPage());
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, c.coins);
    if (!c.has_row)
        LeaveNoExitRow();
    game.host().video_ready = c.video_ready;
    // Moves the end of the last video into the past by the wanted number of seconds, instead of
    // running the game that long.
    Platform::LastVideoFiniTime = engine::Time::time() - c.seconds_since_video;
    PressBack();
    EXPECT_EQ(FreeCoinExitOpen(), c.expect_free_coin_dialog);
    EXPECT_EQ(ExitOpen(), !c.expect_free_coin_dialog);
    if (c.expect_free_coin_dialog) {
        EXPECT_EQ(GUIManager::ExitDialogWithFreeCoin()->ShowsVideo(), c.expect_video);
        EXPECT_EQ(GUIManager::ExitDialogWithFreeCoin()->CoinReward(), c.expect_reward);
    }
}

// Four coins with a row offer free coins, while five coins or a missing row lead to the plain
// dialog. A ready video raises the reward from 10 to 30 only while less than 180 s have passed:
// 179.9 still counts, 180.0 does not.
INSTANTIATE_TEST_SUITE_P(
    Table, BackKeyOnMainPage,
    ::testing::Values(ExitCase{"FourCoinsWithRow", 4, true, false, 0.0f, true, false, 10},
                      ExitCase{"FiveCoins", 5, true, true, 0.0f, false, false, 0},
                      ExitCase{"NoRow", 0, false, true, 0.0f, false, false, 0},
                      ExitCase{"VideoJustInTime", 4, true, true, 179.9f, true, true, 30},
                      ExitCase{"VideoTooLate", 4, true, true, 180.0f, true, false, 10},
                      ExitCase{"NoVideoReady", 4, true, false, 10.0f, true, false, 10}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace

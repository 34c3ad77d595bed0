// The exit, rate and settings dialogs in the whole game (scripted host): their windows, their buttons,
// the back key over them, the free coins of the exit dialog, the rate flow and the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/host/Platform.h"
#include "data/progression/PlayerStats.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/dialogs/RateDialogs.h"
#include "root/startup/AppMain.h"
#include "tests/support/GameHarness.h"

namespace {

// gtest builds a new fixture for each test, so every test boots a game of its own and no wallet,
// record or open dialog carries over to the next. The dialogs are fetched through GUIManager after
// SetUp, once the game is running.
class SystemDialogs : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void Boot() {
        game.Start();
        game.RunUntilLoaded();  // the loading cover unlocks the back key
    }
    // The key goes straight to AppMain and one frame runs after it, so a check right behind
    // PressBack sees the game one frame into whatever the press has started.
    void PressBack() {
        AppMain::Instance()->OnBackKey();
        game.Frame();
    }
    // The handler is called directly, with no touch and no hit test, so a button can be clicked
    // even while its window is moving. ASSERT_NE needs a void function to return from, and a null
    // button ends only Click, not the test that called it.
    static void Click(engine::UIButton* button) {
        ASSERT_NE(button, nullptr);
        button->OnClick();
    }
    static int Wallet() { return PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency); }
    // The record is looked up anew on each call, so a test that restarts the game reads the one
    // then in place.
    static SavedDataManager::PlayerSave::Record& Record() { return SavedDataManager::playerSave()->record(); }
    // Matches on the third field alone, whatever the event's name. Events that do not have exactly
    // three fields are passed over.
    int EventCount(const std::string& value) {
        const auto events = game.host().Events();
        return static_cast<int>(
            std::count_if(events.begin(), events.end(),
                          [&](const std::vector<std::string>& e) { return e.size() == 3 && e[2] == value; }));
    }
    // Needed where one value is logged under several names: QuitGame logs "Exit" for both
    // FirstNoCoin and EveryTimeNoCoin, and the form above would add the two up.
    int EventCount(const std::string& name, const std::string& value) {
        const auto events = game.host().Events();
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const std::vector<std::string>& e) {
                return e.size() == 3 && e[1] == name && e[2] == value;
            }));
    }

    GameHarness game;
};

TEST_F(SystemDialogs, TheExitDialogScalesInAndTheBackKeyClosesItOneLayerAtATime) {
    // With 100 coins the back key is expected to open the plain ExitDialog. The one with free
    // coins is shown directly in its own tests below.
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 100);
    PressBack();
    ExitDialog* exit = GUIManager::ExitDialog();
    ASSERT_TRUE(exit->enabled());
    // One frame after the press the window is under half its size, and half a second later it is
    // at 1 within a thousandth. Both checks together tell a scale-in from a window that simply
    // appears.
    EXPECT_LT(exit->window.get()->localScale().x, 0.5f);
    game.RunSeconds(0.5);
    EXPECT_NEAR(exit->window.get()->localScale().x, 1.0f, 1e-3f);
    EXPECT_GE(game.host().CountOf("internalShowAdsBanner"), 1);
    PressBack();
    EXPECT_TRUE(exit->IsScalingOut());
    EXPECT_TRUE(exit->enabled()) << "open until its window has scaled out";
    PressBack();  // while it scales out: the same dialog, nothing under it
    // Had the extra press reached past the closing dialog, the checks below would find another
    // popup, another page or a quit request.
    game.RunSeconds(0.4);
    EXPECT_FALSE(exit->enabled());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
    EXPECT_TRUE(GUIPage::CurrentPage()->IsMainPage());
    EXPECT_FALSE(game.engine().quit_requested());
}

// The settings behave unlike the exit dialog above: enabled() turns false on the press itself, and
// only IsHiding() tells that the window is still leaving. A back key that went by enabled() alone
// would take the second press for one on the bare main page.
TEST_F(SystemDialogs, ASecondPressWhileTheSettingsScaleOutDoesNotOpenTheExitDialog) {
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 100);
    OptionDialog* settings = GUIManager::OptionDialog();
    settings->Show();
    game.RunSeconds(0.5);
    PressBack();
    EXPECT_FALSE(settings->enabled());
    EXPECT_TRUE(settings->IsHiding()) << "its window still scales out";
    PressBack();
    EXPECT_FALSE(GUIManager::ExitDialog()->enabled()) << "one press, one layer";
    game.RunSeconds(0.4);
    // The object goes inactive once the scale-out is over. From then on a press belongs to the
    // main page again, so the third one opens the exit dialog.
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    PressBack();
    EXPECT_TRUE(GUIManager::ExitDialog()->enabled());
}

TEST_F(SystemDialogs, QuittingEndsTheGameAndLogsTheFirstNoCoinExitOnlyOnce) {
    // Armed as the first run out of coins arms it.
    FlurryAnalysis::Instance()->IsFirstNoCoinAction = true;
    // The marker is set on each pass because QuitGame clears it, while the first-time flag is
    // armed once, before the loop. Two quits therefore log one FirstNoCoin and two EveryTimeNoCoin
    // events.
    for (int quit = 0; quit < 2; ++quit) {
        PlayerStats::set_RecordNoCoinAction(true);
        // Quitting is a request that the engine holds, so the test runs on afterwards and can quit
        // again.
        ExitDialog::QuitGame();
        EXPECT_FALSE(PlayerStats::RecordNoCoinAction());
    }
    EXPECT_EQ(EventCount("FirstNoCoin", "Exit"), 1);
    EXPECT_EQ(EventCount("EveryTimeNoCoin", "Exit"), 2);
    ExitDialog::QuitGame();  // without the marker: nothing logged
    EXPECT_EQ(EventCount("EveryTimeNoCoin", "Exit"), 2);
    EXPECT_TRUE(game.engine().quit_requested());
}

TEST_F(SystemDialogs, TheQuitButtonOfTheExitDialogEndsTheGame) {
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 100);
    PressBack();
    game.RunSeconds(0.5);
    Click(GUIManager::ExitDialog()->affirmativeButton.get());
    EXPECT_TRUE(game.engine().quit_requested());
}

TEST_F(SystemDialogs, FreeCoinsFromTheExitDialogAreGrantedOnceAfterItsWindowHasScaledOut) {
    ExitDialogWithFreeCoin* dialog = GUIManager::ExitDialogWithFreeCoin();
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 2);
    // The first argument picks the button: false shows the plain free-coin button, true in the
    // next test the video button. The second is the amount, which the label shows and the wallet
    // later receives.
    dialog->Show(false, 10);
    EXPECT_FALSE(dialog->btn_FreeCoinVideo->gameObject()->activeSelf());
    EXPECT_TRUE(dialog->btn_FreeCoin->gameObject()->activeSelf());
    EXPECT_EQ(dialog->label_freeCoinAmount.get()->text(), "10");
    EXPECT_EQ(EventCount("FreeCoin_ExitDialog_Show"), 1);
    game.RunSeconds(0.5);
    // Both clicks arrive before a single frame has run. The three inputs together must give one
    // grant, so the wallet goes from 2 to 12 and not to 22, and one click event is logged.
    Click(dialog->btn_FreeCoin.get());
    Click(dialog->btn_FreeCoin.get());  // a double tap
    PressBack();                        // and the back key while it scales out
    EXPECT_EQ(Wallet(), 2) << "nothing before the window has scaled out";
    game.RunSeconds(0.5);
    EXPECT_FALSE(dialog->enabled());
    EXPECT_EQ(Wallet(), 12);
    EXPECT_EQ(EventCount("FreeCoin_ExitDialog_Click"), 1);
    // Another half second gives a second, late grant the time to show itself.
    game.RunSeconds(0.5);
    EXPECT_EQ(Wallet(), 12);
}

TEST_F(SystemDialogs, AWatchedVideoGrantsTheExitCoinsAndAFailedOneLeavesTheDialogOpen) {
    ExitDialogWithFreeCoin* dialog = GUIManager::ExitDialogWithFreeCoin();
    PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 3);
    // With no video ready the click fails inside the call, so the checks below need no frame in
    // between.
    game.host().video_ready = false;
    dialog->Show(true, 30);
    game.RunSeconds(0.5);
    EXPECT_TRUE(dialog->btn_FreeCoinVideo->gameObject()->activeSelf());
    EXPECT_EQ(dialog->label_freeCoinVideoAmount.get()->text(), "30");
    Click(dialog->btn_FreeCoinVideo.get());  // no video to show: it fails at once
    // The callbacks serve one video each. One left behind by the failed try could fire for the
    // next video, so all three must be empty before the click is repeated.
    EXPECT_FALSE(Platform::OnVideoAdsFailEventOnce || Platform::OnVideoAdsSuccessEventOnce ||
                 Platform::OnVideoAdsSkippedEventOnce);
    EXPECT_TRUE(dialog->enabled());
    EXPECT_EQ(Wallet(), 3);

    game.host().video_ready = true;
    Click(dialog->btn_FreeCoinVideo.get());
    EXPECT_EQ(game.host().CountOf("internalShowVideoAds"), 1);
    EXPECT_TRUE(static_cast<bool>(Platform::OnVideoAdsSuccessEventOnce));
    // The host only posts that the video was closed. Frames must run before the game takes this
    // up, grants the coins (3 + 30 = 33) and has the window gone.
    ScriptedHost::PostVideoClosed();
    game.RunSeconds(0.6);
    EXPECT_EQ(Wallet(), 33);
    EXPECT_FALSE(static_cast<bool>(Platform::OnVideoAdsSuccessEventOnce));
    EXPECT_FALSE(dialog->enabled());
    EXPECT_EQ(EventCount("Ads_Reward_Free_Coin_Exit_Success"), 1);
}

TEST_F(SystemDialogs, TheRateQuestionLeadsToTheRatingWhichIsAskedForOnlyUntilGiven) {
    LevelUpDialog* level_up = GUIManager::LevelUpDialog();
    // The test never sets this hook itself, so the check also covers that the running game has
    // connected the level-up dialog to the rate question.
    ASSERT_TRUE(static_cast<bool>(level_up->showRatePrerequisiteDialog));
    RatePrerequisiteDialog* question = GUIManager::RatePrerequisiteDialog();
    RateDialog* rate = GUIManager::RateDialog();
    level_up->showRatePrerequisiteDialog();
    game.RunSeconds(0.5);
    ASSERT_TRUE(question->enabled());
    // Saying no closes the question, opens nothing and leaves rateclicked() false, which is why
    // the prompt is still due at level 10.
    Click(question->negativeButton.get());
    game.RunSeconds(0.5);
    EXPECT_FALSE(question->enabled());
    EXPECT_FALSE(rate->enabled());
    EXPECT_TRUE(LevelUpDialog::ShowsRatePrompt(10, Record().rateclicked())) << "asked again at level 10";

    level_up->showRatePrerequisiteDialog();
    game.RunSeconds(0.5);
    Click(question->affirmativeButton.get());
    EXPECT_FALSE(rate->enabled()) << "the rate dialog opens once the question has closed";
    game.RunSeconds(0.5);
    ASSERT_TRUE(rate->enabled());
    // Confirming asks the host for the rating once and sets rateclicked() in the record. That flag
    // is what turns the prompt down at level 25.
    Click(rate->button_Confirm.get());
    EXPECT_EQ(game.host().CountOf("internalRating"), 1);
    EXPECT_TRUE(Record().rateclicked());
    EXPECT_FALSE(LevelUpDialog::ShowsRatePrompt(25, Record().rateclicked()));
    game.RunSeconds(0.5);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
}

TEST_F(SystemDialogs, SettingsActAtOnceAndPersistAcrossARestart) {
    OptionDialog* settings = GUIManager::OptionDialog();
    AppMain* app = AppMain::Instance();
    // Music is switched on first, so the click below is certain to switch it off. Sound and
    // vibration start from whatever the record holds and are compared with the opposite.
    app->SetBGMState(true);
    ASSERT_TRUE(Record().musicon());
    settings->Show();
    game.RunSeconds(0.5);
    // The knob rests at +KNOB_X for on and at -KNOB_X for off. It slides there, so its new place
    // is read 0.3 seconds after the click, while the record and the background change within the
    // click.
    EXPECT_NEAR(settings->toggle_Music.get()->localPosition().x, OptionDialog::KNOB_X, 1e-3f);
    Click(settings->button_Music.get());
    EXPECT_FALSE(Record().musicon());
    EXPECT_FALSE(app->IsBGMPlaying()) << "music off is silent at once";
    if (engine::AudioSource* music = app->BGMAudioClip.get()) {
        EXPECT_FALSE(music->isPlaying());
    }
    EXPECT_EQ(settings->sprite_MusicBG.get()->spriteName(), OptionDialog::OFF_BACKGROUND);
    game.RunSeconds(0.3);
    EXPECT_NEAR(settings->toggle_Music.get()->localPosition().x, -OptionDialog::KNOB_X, 1e-3f);
    const bool sound = Record().sfxon();
    const bool vibration = Record().vibrationon();
    Click(settings->button_Sound.get());
    Click(settings->button_Vibration.get());
    EXPECT_EQ(Record().sfxon(), !sound);
    EXPECT_EQ(Record().vibrationon(), !vibration);
    EXPECT_EQ(settings->sprite_SoundBG.get()->spriteName(),
              !sound ? OptionDialog::ON_BACKGROUND : OptionDialog::OFF_BACKGROUND);
    // The host is told that notifications are on, so one click must send exactly one "false".
    game.host().notification_on = true;
    Click(settings->button_Notifications.get());
    ASSERT_EQ(game.host().CountOf("setNotificationStatus"), 1);
    EXPECT_EQ(game.host().CallsOf("setNotificationStatus")[0].args[0], "false");

    // After the restart the dialog and AppMain are looked up again; the pointers taken above
    // belong to the game that ended.
    game.Restart();
    game.RunUntilLoaded();
    EXPECT_FALSE(Record().musicon());
    EXPECT_EQ(Record().sfxon(), !sound);
    EXPECT_EQ(Record().vibrationon(), !vibration);
    EXPECT_FALSE(AppMain::Instance()->IsBGMPlaying()) << "the loading cover follows the saved flag";
    // The background is read right behind Show, with no frame between, so Show itself has to take
    // it from the saved flag.
    GUIManager::OptionDialog()->Show();
    EXPECT_EQ(GUIManager::OptionDialog()->sprite_MusicBG.get()->spriteName(), OptionDialog::OFF_BACKGROUND);
}

// This test makes its own harness because the fixture's is built with default options, while this
// game must run with with_host set to false. Notifications then count as on, and a click changes
// neither that answer nor the list of host calls.
TEST(SystemDialogsWithoutHost, NotificationsReadAsOnAndTheirToggleSendsNothing) {
    GameHarnessOptions options;
    options.with_host = false;
    GameHarness game(options);
    game.Start();
    game.RunUntilLoaded();
    OptionDialog* settings = GUIManager::OptionDialog();
    settings->Show();
    EXPECT_TRUE(OptionDialog::NotificationsOn());
    EXPECT_EQ(settings->sprite_NotificationsBG.get()->spriteName(), OptionDialog::ON_BACKGROUND);
    settings->button_Notifications.get()->OnClick();
    EXPECT_TRUE(OptionDialog::NotificationsOn());
    EXPECT_EQ(game.host().CountOf("setNotificationStatus"), 0);
}

}  // namespace

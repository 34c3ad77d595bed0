/*
 * Checks toasts at two levels: messages looked up by id, and the toast element that slides in,
 * counts down and dismisses itself. The id tests run a game harness and read back the calls its
 * host recorded. The element tests step one toast frame by frame: show activates the object and
 * plays the tweens, their end starts a countdown in quarter seconds of game time, and the finished
 * dismiss deactivates the object. Tweens follow real time and the countdown follows scaled time,
 * so the waits below convert between the two. The toast events are static and are reset after each
 * element test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPopup.h"
#include "app/gui/MessageDialog.h"
#include "data/config/DataManager.h"
#include "engine/core/Core.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "hud/toasts/ToastBase.h"
#include "hud/toasts/ToastHelper.h"
#include "tests/support/GameHarness.h"

namespace {

// ---- Toast ids through the host bridge ----

class ToastHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        // Host calls made while the game starts must not count as toasts of the test.
        game.host().ClearCalls();
    }
    std::vector<std::string> NativeToasts() {
        std::vector<std::string> texts;
        // Only the first argument is kept, as that is the toast text. The at() call throws if a
        // toast was sent without one.
        for (const auto& call : game.host().CallsOf("showToastShort"))
            texts.push_back(call.args.at(0));
        return texts;
    }
    GameHarness game;
};

TEST_F(ToastHelperTest, EveryPlainIdShowsItsRowTextAsANativeShortToast) {
    // Ids 2 and 8 are left out because they open dialogs instead; the next two tests cover them.
    const std::vector<std::string> ids = {"1", "3", "4", "5", "6", "7", "9", "10"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        game.host().ClearCalls();
        ToastHelper::ShowToast(id);
        const auto row = DataManager::toastDataDic.find(id);
        // Stops the test before the row is dereferenced if the id has no data.
        ASSERT_NE(row, DataManager::toastDataDic.end());
        EXPECT_EQ(NativeToasts(), std::vector<std::string>{row->second->description});
        EXPECT_EQ(ToastHelper::LastToastId(), id);
    }
    game.host().ClearCalls();
    ToastHelper::ShowToast(ToastHelper::Toast_ShakePointsNotEnough);
    EXPECT_EQ(NativeToasts(), std::vector<std::string>{"Not enough shake points!"});
}

TEST_F(ToastHelperTest, NoVideoIdOpensTheMessageDialogInsteadOfAToast) {
    ToastHelper::ShowToast("8");
    EXPECT_TRUE(NativeToasts().empty());
    MessageDialog* dialog = GUIManager::MessageDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GUIPopup::CurrentPopup(), dialog);
    // Holds both when the dialog has no negative button and when the button is there but switched
    // off.
    EXPECT_FALSE(dialog->negativeButton && dialog->negativeButton->gameObject()->activeSelf());
    // The texts are compared only when both labels are set; without them the test still checks
    // that the dialog is the current popup.
    if (dialog->label_Title && dialog->label_Description) {
        EXPECT_EQ(dialog->label_Title->text(), "Video Reward");
        EXPECT_EQ(dialog->label_Description->text(), "No video are available right now.\nTry again later.");
    }
}

TEST_F(ToastHelperTest, NoCashIdOpensTheOutOfPremiumDialogNotFromTheShop) {
    // Keeps the argument of each call, so comparing with {false} checks at once that the hook ran
    // exactly once and that it was told the request is not from the shop.
    std::vector<bool> opened;
    // The hook is static while the lambda refers to a local vector, so it has to be cleared before
    // this test returns.
    ToastHelper::ShowNotEnoughCashDialog = [&](bool from_shop) { opened.push_back(from_shop); };
    ToastHelper::ShowToast("2");
    EXPECT_EQ(opened, std::vector<bool>{false});
    EXPECT_TRUE(NativeToasts().empty());
    // Before the dialog is there the id is only logged.
    ToastHelper::ShowNotEnoughCashDialog = nullptr;
    // Created after the first ShowToast, so only the call made without the hook is counted.
    engine::LogCapture log;
    ToastHelper::ShowToast("2");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "out-of-premium-currency"), 1);
    EXPECT_TRUE(NativeToasts().empty());
}

TEST_F(ToastHelperTest, UnknownIdIsLoggedAndShowsNothing) {
    engine::LogCapture log;
    ToastHelper::ShowToast("42");
    EXPECT_TRUE(NativeToasts().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no toast text for id 42"), 1);
}

TEST_F(ToastHelperTest, DetailFillsThePlaceholder) {
    auto row = std::make_shared<ToastData>();
    row->id = "99";
    // The placeholder stands twice to show that every occurrence is replaced: with the detail 7,
    // both {0} become 7.
    row->description = "Level {0} needed ({0})";
    DataManager::toastDataDic["99"] = row;
    ToastHelper::ShowToast("99", "7");
    EXPECT_EQ(NativeToasts(), std::vector<std::string>{"Level 7 needed (7)"});
}

// Stands outside the fixture because the fixture's game is built with a host. The id is remembered
// even though no toast can be shown, so the recording of the last id does not depend on the host.
TEST(ToastHelperWithoutHost, PlainIdsAreSkippedWithoutAHost) {
    GameHarness::Options options;
    options.with_host = false;
    GameHarness game(options);
    game.Start();
    ToastHelper::ShowToast("5");
    EXPECT_EQ(ToastHelper::LastToastId(), "5");
}

// ---- The animated toast element ----

/// Counts the countdown steps and records the game time of each dismiss.
class RecordingToast : public ToastBase {
    DECLARE_COMPONENT(RecordingToast)

public:
    // Grows over the whole test and is not reset by show. A wait of 1.0 gives 4 steps, so one step
    // is 0.25 game seconds.
    int waits = 0;
    std::vector<double> dismissed_at;
    void on_wait() override { ++waits; }
    void dismiss() override {
        // The time is taken before the base class acts, so it marks the start of the dismiss and
        // not the end of its tweens.
        dismissed_at.push_back(engine::Time::timeAsDouble());
        ToastBase::dismiss();
    }
};

class ToastBaseTest : public ::testing::Test {
protected:
    // Real seconds per frame. At the time scale of 0.9 set below, one frame moves game time by
    // only 0.018 s, so one game second takes about 56 frames.
    static constexpr double kFrame = 0.02;
    static constexpr float kShowSeconds = 0.2f;

    void SetUp() override {
        engine::Time::set_timeScale(0.9f);
        toast_object = engine.scene().CreateGameObject("Toast");
        toast = toast_object->AddComponent<RecordingToast>();
        slide = AddTween(toast_object, kShowSeconds);
        toast->m_tweens = {engine::Handle<engine::UITweener>(slide)};
        // The toast starts hidden, so a test can see that show itself activates the object.
        toast_object->SetActive(false);
        // The handlers capture this fixture but are stored in static events, which is why TearDown
        // resets the statics: a handler left behind would write into a destroyed fixture.
        ToastBase::on_show_tweens_finished_event.Add([this](ToastBase*) {
            shown_at = engine::Time::timeAsDouble();
            ++shows_finished;
        });
        ToastBase::on_dismiss_tweens_finished_event.Add([this](ToastBase*) { ++dismisses_finished; });
    }
    void TearDown() override { ToastBase::ResetStatics(); }

    /// A slide-in tweener on real time, as UI tweens run.
    static engine::TweenPosition* AddTween(engine::GameObject* object, float seconds) {
        auto* tween = object->AddComponent<engine::TweenPosition>();
        tween->from = {-100, 0, 0};
        tween->to = {0, 0, 0};
        tween->duration = seconds;
        // Left disabled so that the tween does not play until the toast starts it.
        tween->set_enabled(false);
        return tween;
    }
    void Run(double seconds) {
        // The small margin absorbs rounding in the repeated additions, which could otherwise add a
        // frame: Run(0.3) is meant to be 15 frames of 0.02.
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
            engine.Frame(kFrame);
    }

    // The member does not hide the engine namespace, since a name before :: is looked up only
    // among namespaces and types. It owns the scene, so the raw pointers below are valid only
    // while it lives.
    engine::Engine engine;
    engine::GameObject* toast_object = nullptr;
    RecordingToast* toast = nullptr;
    engine::TweenPosition* slide = nullptr;
    double shown_at = -1.0;
    int shows_finished = 0;
    int dismisses_finished = 0;
};

TEST_F(ToastBaseTest, WaitOfOneSecondDismissesOneGameSecondAfterTheShowTweens) {
    toast->show(1.0f);
    EXPECT_TRUE(toast_object->activeSelf());
    EXPECT_TRUE(toast->IsTweening());
    Run(0.3);
    ASSERT_EQ(shows_finished, 1);
    EXPECT_FALSE(toast->IsTweening());
    // 1.5 real seconds are 1.35 game seconds, enough for the whole countdown of 1.0.
    Run(1.5);
    ASSERT_EQ(toast->dismissed_at.size(), 1u);
    EXPECT_EQ(toast->waits, 4);
    // The countdown is checked once per frame, so the dismiss may come late; two frames of game
    // time, 0.036 s, are allowed.
    EXPECT_NEAR(toast->dismissed_at[0] - shown_at, 1.0, 2 * kFrame * 0.9);
    Run(0.5);
    EXPECT_EQ(dismisses_finished, 1);
    EXPECT_FALSE(toast_object->activeSelf());
}

TEST_F(ToastBaseTest, TimeScaleZeroHoldsTheCountdownButNotTheTweens) {
    engine::Time::set_timeScale(0.0f);
    toast->show(0.5f);
    Run(5.0);
    EXPECT_EQ(shows_finished, 1);  // the slide-in runs on real time
    EXPECT_TRUE(toast->dismissed_at.empty());
    EXPECT_TRUE(toast_object->activeSelf());
    engine::Time::set_timeScale(0.9f);
    // 0.9 game seconds, which covers the full wait of 0.5. None of it was used up while the scale
    // was zero.
    Run(1.0);
    EXPECT_EQ(toast->dismissed_at.size(), 1u);
}

struct WaitCase {
    float wait;
    bool paused;
    bool dismisses_within_ten_seconds;
};

TEST_F(ToastBaseTest, WaitAndPauseTable) {
    // Zero and negative waits both dismiss without a countdown, but a pause holds even a negative
    // wait.
    const std::vector<WaitCase> cases = {{1.0f, false, true},
                                         {0.0f, false, true},
                                         {-1.0f, false, true},
                                         {1.0f, true, false},
                                         {-1.0f, true, false}};
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.wait) + (c.paused ? " paused" : ""));
        // One toast serves all rows, so the record of the previous row has to go. Each row also
        // ends with the object inactive, which gives the next show a hidden toast to start from.
        toast->dismissed_at.clear();
        if (c.paused)
            toast->pause();
        toast->show(c.wait);
        Run(10.0);
        EXPECT_EQ(!toast->dismissed_at.empty(), c.dismisses_within_ten_seconds);
        if (c.paused) {
            EXPECT_TRUE(toast_object->activeSelf());
            toast->unpause();
            Run(2.0);
            EXPECT_EQ(toast->dismissed_at.size(), 1u);
        }
        Run(0.5);
        EXPECT_FALSE(toast_object->activeSelf());
    }
}

TEST_F(ToastBaseTest, WaitOfZeroDismissesAsSoonAsTheShowTweensEnd) {
    toast->show(0.0f);
    // Stops on the very frame in which the show tweens end. The limit of 100 frames, 2 real
    // seconds, keeps a toast that never finishes from looping forever.
    for (int i = 0; i < 100 && shows_finished == 0; ++i)
        engine.Frame(kFrame);
    ASSERT_EQ(toast->dismissed_at.size(), 1u);
    // Exact equality works because both times are read in the same frame; a dismiss one frame
    // later would differ by 0.018.
    EXPECT_EQ(toast->dismissed_at[0], shown_at);
}

TEST_F(ToastBaseTest, PauseDuringTheWaitHoldsItAndUnpauseTakesThePendingStepAtOnce) {
    toast->show(1.0f);
    Run(0.3 + 0.3);  // show tweens, then one countdown step
    const int waits_before = toast->waits;
    toast->pause();
    Run(20.0);
    EXPECT_TRUE(toast->dismissed_at.empty());
    // A step already running when the pause comes may still finish, so one more is accepted, but
    // no further one in 20 seconds.
    EXPECT_LE(toast->waits, waits_before + 1);
    const int waits_paused = toast->waits;
    toast->unpause();
    engine.Frame(kFrame);
    EXPECT_EQ(toast->waits, waits_paused + 1);
    Run(1.0);
    EXPECT_EQ(toast->dismissed_at.size(), 1u);
    // The total is the same as without a pause, so pausing neither drops nor repeats a step.
    EXPECT_EQ(toast->waits, 4);
}

TEST_F(ToastBaseTest, PauseCounterNestsAndNeverGoesBelowZero) {
    // An unpause without a pause must leave the counter at 0. At -1, the next pause would only
    // bring it back to 0 and hold nothing.
    toast->unpause();
    EXPECT_EQ(toast->PauseRequests(), 0);
    toast->pause();
    toast->pause();
    toast->unpause();
    EXPECT_EQ(toast->PauseRequests(), 1);
    toast->show(0.0f);
    Run(2.0);
    EXPECT_TRUE(toast->dismissed_at.empty());  // still one request
    toast->unpause();
    toast->unpause();
    toast->unpause();
    EXPECT_EQ(toast->PauseRequests(), 0);
    Run(0.5);
    EXPECT_EQ(toast->dismissed_at.size(), 1u);
    // A dismiss drops open pause requests, so they do not carry over to the next show.
    toast->pause();
    toast->dismiss();
    EXPECT_EQ(toast->PauseRequests(), 0);
}

TEST_F(ToastBaseTest, PausedBeforeShowStartsCountingOnlyWhenTheShowTweensEnd) {
    // The activation of a paused toast must not start the countdown while its show tweens play.
    toast->pause();
    toast->show(1.0f);
    // Half of the 0.2 s slide-in, so the unpause comes while the show tweens still play.
    Run(0.1);
    toast->unpause();
    Run(2.0);
    ASSERT_EQ(toast->dismissed_at.size(), 1u);
    EXPECT_EQ(toast->waits, 4);
    // A countdown begun at the unpause would be 0.1 real seconds early and give about 0.91 here,
    // outside the tolerance of 0.036.
    EXPECT_NEAR(toast->dismissed_at[0] - shown_at, 1.0, 2 * kFrame * 0.9);
}

TEST_F(ToastBaseTest, ReactivatedWhilePausedKeepsWaitingForTheUnpause) {
    toast->show(0.5f);
    Run(0.3);
    toast->pause();
    // Switching the object off and on must neither lose the wait nor let it run on past the pause.
    toast_object->SetActive(false);
    toast_object->SetActive(true);
    EXPECT_TRUE(toast->IsWaiting());
    Run(3.0);
    EXPECT_TRUE(toast->dismissed_at.empty());
    toast->unpause();
    Run(1.0);
    EXPECT_EQ(toast->dismissed_at.size(), 1u);
}

TEST_F(ToastBaseTest, HideCallbackRunsOnceAtTheNextDismissOnly) {
    int hides = 0;
    toast->onHideTweenFinishedEvent.Add([&] { ++hides; });
    toast->show(0.25f);
    Run(1.5);
    EXPECT_EQ(hides, 1);
    toast->show(0.25f);
    Run(1.5);
    // Still 1 although a second dismiss has finished: the callback is dropped after its first run,
    // and a caller who wants it again must add it again.
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(dismisses_finished, 2);
}

TEST_F(ToastBaseTest, ShowDuringADismissEndsShown) {
    // The case without an outro has to come first, because the outro tweens set in the second pass
    // stay on the toast.
    for (bool with_outro : {false, true}) {
        SCOPED_TRACE(with_outro);
        if (with_outro) {
            engine::GameObject* outro_object = toast_object->CreateChild("Outro");
            toast->m_outro_tweens = {engine::Handle<engine::UITweener>(AddTween(outro_object, 0.5f))};
        }
        toast->show(0.0f);
        Run(0.3);  // shown, dismiss under way
        ASSERT_FALSE(toast->dismissed_at.empty());
        toast->show(5.0f);
        Run(1.0);  // the earlier dismiss would have ended by now
        EXPECT_TRUE(toast_object->activeSelf());
        // The wait of 5 game seconds takes about 5.6 real seconds, so it ends within the 7 seconds
        // run since the second show, with time left for the longer outro of 0.5.
        Run(6.0);
        EXPECT_FALSE(toast_object->activeSelf());
        // Otherwise the entries of this pass would satisfy the check for a started dismiss in the
        // next one.
        toast->dismissed_at.clear();
    }
}

TEST_F(ToastBaseTest, WithoutTweensTheToastStaysShown) {
    // The end of the tweens drives both the countdown and the hiding. With none, no wait begins
    // and a dismiss leaves the object active.
    toast->m_tweens.clear();
    toast->show(0.25f);
    Run(2.0);
    EXPECT_TRUE(toast_object->activeSelf());
    EXPECT_FALSE(toast->IsWaiting());
    toast->dismiss();
    EXPECT_TRUE(toast_object->activeSelf());
}

TEST_F(ToastBaseTest, ClickRaisesItsEventAndDismissesWhenAsked) {
    int clicks = 0;
    // Adds 1 only if the event passes this very toast, so the count of 2 below also checks the
    // sender. The event is raised whether or not the click dismisses.
    ToastBase::on_toast_click_event.Add([&](ToastBase* t) { clicks += t == toast; });
    // The wait is long enough that only a click can cause the dismiss seen here.
    toast->show(10.0f);
    Run(0.3);
    toast->m_dismiss_on_click = false;
    toast->on_click();
    EXPECT_TRUE(toast->dismissed_at.empty());
    toast->m_dismiss_on_click = true;
    toast->on_click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(toast->dismissed_at.size(), 1u);
    Run(0.5);
    EXPECT_FALSE(toast_object->activeSelf());
}

TEST_F(ToastBaseTest, SetupTakesThePriority) {
    toast->m_priority = 7;
    toast->setup();
    // The priority comes from the field; the other getters keep the base defaults, as this toast
    // overrides none of them.
    EXPECT_EQ(toast->Priority(), 7);
    EXPECT_EQ(toast->Identifier(), "Unknown");
    EXPECT_EQ(toast->Side(), ToastManager::Side::Invalid);
    EXPECT_FALSE(toast->is_relevant());
}

}  // namespace

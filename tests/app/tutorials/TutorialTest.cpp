/*
 * Loads the full game to the main page and checks how TutorialManager queues, shows and dismisses
 * prompts, then how a blinking hint reacts to page changes and drops. Tests build prompt
 * templates, request them with show_tutorial and let time run until the manager puts a copy on
 * screen. Dismissal takes effect at once, including the restored time scale and back-key lock,
 * whereas the next prompt needs time to pass. Flags such as TutorialsEnabled,
 * IgnorePlayerRedirects and LockEscapeButton are static, so the tests set them directly on the
 * classes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/gui/MessageDialog.h"
#include "app/startup/GameSpeed.h"
#include "app/tutorials/ShakeSystemTutorial.h"
#include "app/tutorials/SlotSpinTutorial.h"
#include "app/tutorials/TutorialManager.h"
#include "app/tutorials/TutorialPrompt.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"
#include "engine/render/MeshRenderer.h"
#include "hud/page/MainPage.h"
#include "hud/page/PopupManager.h"
#include "machine/drop/TapHereIndicator.h"
#include "tests/support/GameHarness.h"

namespace {

/// The whole game, loaded to the main page, with prompt templates made per test.
class Tutorials : public ::testing::Test {
protected:
    // The assertions fix the common starting point: tutorials are on and the interrupt gate is
    // open, so a prompt that fails to show later was held back by something the test itself did.
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        ASSERT_NE(manager(), nullptr);
        ASSERT_TRUE(TutorialManager::TutorialsEnabled);
        ASSERT_TRUE(AppMain::Instance()->IsReadyToExcuteInterrupt());
    }

    static TutorialManager* manager() { return TutorialManager::Instance(); }

    // The prompt lives on a template object, and the manager shows a copy of it, which is why
    // names on screen end in "(Clone)". The fixture owns the template; the returned pointer stays
    // valid while its entry in templates does, even when the vector grows, because only the
    // unique_ptr moves.
    template <class T = TutorialPrompt>
    T* MakePrompt(const std::string& name, const std::string& save_key = {}, bool pause = false) {
        templates.push_back(engine::GameObject::CreateTemplate(name));
        T* prompt = templates.back()->AddComponent<T>();
        prompt->SaveKey = save_key;
        prompt->Pause = pause;
        return prompt;
    }

    /// Name of the prompt copy on screen, or "" when none.
    static std::string OnScreen() {
        const TutorialPrompt* shown = manager()->TutorialObject();
        return shown ? shown->gameObject()->name() : std::string();
    }

    void Seconds(double s) { game.RunSeconds(s); }

    // Members are destroyed in reverse order, so the templates go before the game does.
    GameHarness game;
    std::vector<std::unique_ptr<engine::GameObject>> templates;
};

TEST_F(Tutorials, PromptsShowOneAtATimeInRequestOrder) {
    TutorialPrompt* a = MakePrompt("A");
    TutorialPrompt* b = MakePrompt("B");
    std::vector<std::string> dismissed;
    manager()->show_tutorial(a, [&] { dismissed.push_back("A"); });
    manager()->show_tutorial(b, [&] { dismissed.push_back("B"); });
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "A(Clone)");
    EXPECT_TRUE(TutorialManager::IsTutorialShowing());
    // A visible prompt closes the same gate that free-time prompts wait for.
    EXPECT_FALSE(AppMain::Instance()->IsReadyToExcuteInterrupt());
    Seconds(2.0);
    EXPECT_EQ(OnScreen(), "A(Clone)") << "B waits while A is up";
    manager()->dismiss_current_tutorial();
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "B(Clone)");
    // A click on the prompt's button ends it just as a dismissal does, and B's callback runs as
    // well.
    manager()->button_clicked();
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "");
    EXPECT_EQ(dismissed, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(manager()->CurrentTutorial(), nullptr);
    EXPECT_EQ(manager()->NumPendingTutorials(), 0);
}

TEST_F(Tutorials, PromptRequestedTwiceShowsOnce) {
    TutorialPrompt* a = MakePrompt("A");
    manager()->show_tutorial(a);
    manager()->show_tutorial(a);
    Seconds(0.5);
    manager()->dismiss_current_tutorial();
    // A full second is long enough for a second copy to appear if the duplicate request had kept a
    // turn of its own.
    Seconds(1.0);
    EXPECT_EQ(OnScreen(), "");
    EXPECT_EQ(manager()->NumPendingTutorials(), 0);
}

TEST_F(Tutorials, FreeTimePromptWaitsForTheInterruptGate) {
    TutorialPrompt* a = MakePrompt("A");
    // This flag makes the prompt wait for the main page with no dialog open, so the dialog shown
    // below holds it back.
    a->MainScreenNoDialogsOnly = true;
    MessageDialog* dialog = GUIManager::MessageDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Show("t", "d", nullptr, nullptr, false, nullptr);
    manager()->show_tutorial(a);
    Seconds(3.0);
    EXPECT_EQ(OnScreen(), "") << "a dialog is open";
    EXPECT_FALSE(manager()->IsPlayerReadyForTutorial());
    dialog->HideGUIPopup(nullptr);
    Seconds(0.6);  // the box's hide tween, then one 0.1 s poll
    EXPECT_EQ(OnScreen(), "A(Clone)");
}

TEST_F(Tutorials, NothingShowsWhilePlayerRedirectsAreIgnored) {
    TutorialPrompt* a = MakePrompt("A");
    TutorialManager::IgnorePlayerRedirects = true;
    manager()->show_tutorial(a);
    Seconds(2.0);
    // The prompt is not lost while the flag is set: it stays queued and appears within 0.3 s of
    // the flag being cleared.
    EXPECT_EQ(OnScreen(), "");
    TutorialManager::IgnorePlayerRedirects = false;
    Seconds(0.3);
    EXPECT_EQ(OnScreen(), "A(Clone)");
}

TEST_F(Tutorials, DismissingWhileTheNextWaitsKeepsTheQueueAlive) {
    TutorialPrompt* a = MakePrompt("A");
    TutorialPrompt* b = MakePrompt("B");
    TutorialPrompt* c = MakePrompt("C");
    for (TutorialPrompt* p : {a, b, c})
        p->MainScreenNoDialogsOnly = true;
    manager()->show_tutorial(a);
    manager()->show_tutorial(b);
    Seconds(1.0);
    ASSERT_EQ(OnScreen(), "A(Clone)");
    manager()->dismiss_current_tutorial();
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "B(Clone)");
    manager()->dismiss_current_tutorial();
    Seconds(0.5);
    // The queue has run empty by now, since both A and B have been shown and dismissed. C can only
    // appear if the two dismissals left the manager able to serve a fresh request.
    manager()->show_tutorial(c);
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "C(Clone)");
}

TEST_F(Tutorials, PausingPromptHoldsTheGameAndGivesItBack) {
    TutorialPrompt* a = MakePrompt("A", {}, /*pause=*/true);
    // Both start at values that the later checks reject, so the test also fails if the callback
    // never runs.
    float scale_in_callback = -1.0f;
    bool lock_in_callback = true;
    manager()->show_tutorial(a, [&] {
        scale_in_callback = engine::Time::timeScale();
        lock_in_callback = GUIManager::LockEscapeButton;
    });
    Seconds(0.5);
    ASSERT_EQ(OnScreen(), "A(Clone)");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // Nothing was set for this on the template: locking the back key and disabling popups is what
    // a prompt does by default.
    EXPECT_TRUE(GUIManager::LockEscapeButton);
    EXPECT_TRUE(PopupManager::Instance()->PopupsDisabled());
    Seconds(2.0);
    EXPECT_EQ(OnScreen(), "A(Clone)") << "the routine stands still at time scale 0, the prompt stays";
    manager()->dismiss_current_tutorial();
    // No time has run since the dismissal, so the speed is restored within that call. The callback
    // saw the same speed and an open lock, which means the game is given back before the callback
    // runs and the callback may rely on a running game.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameSpeed::DEFAULT_GAME_SPEED);
    EXPECT_FLOAT_EQ(scale_in_callback, GameSpeed::DEFAULT_GAME_SPEED);
    EXPECT_FALSE(lock_in_callback);
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    EXPECT_FALSE(PopupManager::Instance()->PopupsDisabled());
}

TEST_F(Tutorials, BackKeyLockHeldByAnotherScreenSurvivesTheDismissal) {
    TutorialPrompt* a = MakePrompt("A");
    // The lock is taken before the prompt appears, so the dismissal has to put back the earlier
    // state rather than simply clear the flag.
    GUIManager::LockEscapeButton = true;  // e.g. the level-up dialog holds it
    manager()->show_tutorial(a);
    Seconds(0.5);
    ASSERT_EQ(OnScreen(), "A(Clone)");
    manager()->dismiss_current_tutorial();
    EXPECT_TRUE(GUIManager::LockEscapeButton);
}

TEST_F(Tutorials, PromptWithoutPauseOrLocksLeavesTheGameAlone) {
    TutorialPrompt* a = MakePrompt("A");
    // These two settings opt out of the back-key lock and the popup block; pausing is already off
    // through MakePrompt's default.
    a->AllowHardwareButtonsWhenShown = true;
    a->ClearAndDisablePopups = false;
    manager()->show_tutorial(a);
    Seconds(0.5);
    ASSERT_EQ(OnScreen(), "A(Clone)");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), GameSpeed::DEFAULT_GAME_SPEED);
    EXPECT_FALSE(GUIManager::LockEscapeButton);
    EXPECT_FALSE(PopupManager::Instance()->PopupsDisabled());
}

TEST_F(Tutorials, KeylessPromptsAreRememberedApartForTheRun) {
    TutorialPrompt* a = MakePrompt("A");
    TutorialPrompt* b = MakePrompt("B");
    manager()->show_tutorial(a);
    Seconds(0.5);
    manager()->dismiss_current_tutorial();
    // Both prompts have an empty save key. If the manager remembered them by key alone, showing A
    // would mark B as shown too and B would never appear.
    EXPECT_TRUE(manager()->get_has_been_shown(a));
    EXPECT_FALSE(manager()->get_has_been_shown(b));
    manager()->show_tutorial(b);
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "B(Clone)");
}

// The templates belong to the fixture and not to the running game, so the same two pointers can be
// asked about again after the restart. Only the memory behind the save key is expected to carry
// over.
TEST_F(Tutorials, ShownFlagWithASaveKeySurvivesARestartAndAKeylessOneDoesNot) {
    TutorialPrompt* kept = MakePrompt("Kept", "Tutorial.Kept");
    TutorialPrompt* keyless = MakePrompt("Keyless");
    for (TutorialPrompt* p : {kept, keyless}) {
        manager()->show_tutorial(p);
        Seconds(0.5);
        ASSERT_TRUE(manager()->TutorialObject());
        manager()->dismiss_current_tutorial();
    }
    game.Restart();
    game.RunUntilLoaded();
    EXPECT_TRUE(manager()->get_has_been_shown(kept));
    EXPECT_FALSE(manager()->get_has_been_shown(keyless));
    manager()->show_tutorial(kept);
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "") << "a remembered prompt is not queued again";
    manager()->show_tutorial(keyless);
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "Keyless(Clone)");
}

TEST_F(Tutorials, SkippedFlagMarksEverythingShownAndQueuesNothing) {
    // The flag is written to the player save and then read back by a restarted game, so the check
    // also covers loading it.
    SavedDataManager::playerSave()->set_bool(TutorialManager::kTutorialsSkippedKey, true);
    game.Restart();
    game.RunUntilLoaded();
    TutorialPrompt* a = MakePrompt("A", "Tutorial.A");
    EXPECT_TRUE(TutorialManager::TutorialsSkipped());
    EXPECT_TRUE(manager()->get_has_been_shown(a));
    // With the skip flag set the answer does not depend on the prompt, so even a null one counts
    // as shown.
    EXPECT_TRUE(manager()->get_has_been_shown(nullptr));
    manager()->show_tutorial(a);
    // Checked before any time passes: the request is refused on entry and not removed from the
    // queue later.
    EXPECT_EQ(manager()->NumPendingTutorials(), 0);
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "");
}

TEST_F(Tutorials, RequestsAreDroppedWhileTutorialsAreDisabled) {
    TutorialManager::TutorialsEnabled = false;
    TutorialPrompt* a = MakePrompt("A");
    bool called = false;
    manager()->show_tutorial(a, [&] { called = true; });
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "");
    EXPECT_EQ(manager()->NumPendingTutorials(), 0);
    // A dropped request leaves no mark on the template, and its callback is not kept for later.
    EXPECT_FALSE(a->ShowIfReady);
    EXPECT_FALSE(called);
}

TEST_F(Tutorials, QueuedPromptWhoseTemplateIsDestroyedIsSkipped) {
    TutorialPrompt* a = MakePrompt("A");
    TutorialPrompt* b = MakePrompt("B");
    manager()->show_tutorial(a);
    manager()->show_tutorial(b);
    Seconds(0.5);
    ASSERT_EQ(OnScreen(), "A(Clone)");
    // MakePrompt appends, so index 1 is B. The emptied slot stays in the vector, and b must not be
    // used after this point. The manager has to notice that the queued template is gone and move
    // on.
    templates[1].reset();  // B's template goes away while queued
    manager()->dismiss_current_tutorial();
    Seconds(1.0);
    EXPECT_EQ(OnScreen(), "");
    EXPECT_EQ(manager()->CurrentTutorial(), nullptr);
    // The queue still serves later requests.
    TutorialPrompt* c = MakePrompt("C");
    manager()->show_tutorial(c);
    Seconds(0.5);
    EXPECT_EQ(OnScreen(), "C(Clone)");
}

TEST_F(Tutorials, PointingPromptWhoseTargetIsDestroyedStillShowsAndDismisses) {
    auto* shake = MakePrompt<ShakeSystemTutorial>("Shake", "Tutorial.Shake");
    shake->dialog = templates.back()->CreateChild("Dialog")->transform();
    engine::GameObject* target = game.engine().scene().CreateGameObject("ShakeButton");
    shake->target = target;
    // The template still refers to the target when it is copied, but the object no longer exists,
    // so the prompt has to cope without a position to point at.
    engine::Object::DestroyImmediate(target);
    manager()->show_tutorial(shake);
    Seconds(0.5);
    ASSERT_EQ(OnScreen(), "Shake(Clone)");
    manager()->dismiss_current_tutorial();
    Seconds(0.5);  // the 0.3 s pop-out on real time, then the copy is destroyed
    EXPECT_EQ(game.engine().scene().Find("Shake(Clone)"), nullptr);
    EXPECT_TRUE(manager()->get_has_been_shown(shake));
}

TEST_F(Tutorials, PointingPromptPopsInNextToItsTargetOnRealTime) {
    auto* shake = MakePrompt<ShakeSystemTutorial>("Shake", {}, /*pause=*/true);
    shake->dialog = templates.back()->CreateChild("Dialog")->transform();
    engine::GameObject* target = game.engine().scene().CreateGameObject("ShakeButton");
    target->transform()->set_localPosition({100, 200, 0});
    shake->target = target;
    manager()->show_tutorial(shake);
    Seconds(0.05);
    const TutorialPrompt* shown = manager()->TutorialObject();
    ASSERT_NE(shown, nullptr);
    // The prompt stands 50 units to the left of its target, x 100 giving 50, and keeps the
    // target's height of 200.
    EXPECT_FLOAT_EQ(shown->transform()->localPosition().x, 50.0f);
    EXPECT_FLOAT_EQ(shown->transform()->localPosition().y, 200.0f);
    Seconds(0.6);  // time scale 0: only real-time tweens move
    const auto* copy = static_cast<const ShakeSystemTutorial*>(shown);
    // A scale of 1 means the pop-in has finished, although the pausing prompt holds the time scale
    // at 0.
    EXPECT_NEAR(copy->dialog->localScale().x, 1.0f, 1e-4f);
}

TEST_F(Tutorials, SpinPromptButtonDismissesThenPressesTheTarget) {
    auto* spin = MakePrompt<SlotSpinTutorial>("Spin");
    spin->dialog = templates.back()->CreateChild("Dialog")->transform();
    spin->button = templates.back()->CreateChild("Button")->AddComponent<engine::UIButton>();
    engine::GameObject* target = game.engine().scene().CreateGameObject("SpinButton");
    std::vector<std::string> order;
    // The handler records whether a prompt was still showing when the press arrived, so a wrong
    // order would show up in the text as well as in the sequence.
    target->AddComponent<engine::UIButton>()->onClick.Add(
        [&] { order.push_back(TutorialManager::IsTutorialShowing() ? "spin while shown" : "spin"); });
    spin->target = target;
    manager()->show_tutorial(spin, [&] { order.push_back("dismissed"); });
    Seconds(0.5);
    const auto* copy = static_cast<const SlotSpinTutorial*>(manager()->TutorialObject());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->button);
    // The click goes to the button on the copy; the template's own button is not the one on
    // screen. Both entries are expected without running any time, so dismissal and press happen
    // inside this call.
    copy->button->onClick.Raise();
    EXPECT_EQ(order, (std::vector<std::string>{"dismissed", "spin"}));
}

// ---- the tap-here hint ----

class TapHere : public Tutorials {
protected:
    void SetUp() override {
        // The game must be on the main page before the hint is created, as the tests expect it to
        // be active from the start.
        Tutorials::SetUp();
        engine::GameObject* hint = game.engine().scene().CreateGameObject("TapHere");
        renderer = hint->AddComponent<engine::MeshRenderer>();
        indicator = hint->AddComponent<TapHereIndicator>();
    }
    /// Renderer states sampled once per flash half-period of game time.
    std::vector<bool> Sample(int count) {
        std::vector<bool> states;
        for (int i = 0; i < count; ++i) {
            // The interval is in game time while Seconds takes real time, hence the division. At a
            // game speed of 2, for example, a half-period of 0.5 s would pass in 0.25 s.
            Seconds(TapHereIndicator::TAP_HERE_BUTTON_FLICKER_INTERVAL_SECONDS /
                    GameSpeed::DEFAULT_GAME_SPEED);
            states.push_back(renderer->enabled());
        }
        return states;
    }
    engine::MeshRenderer* renderer = nullptr;
    TapHereIndicator* indicator = nullptr;
};

TEST_F(TapHere, BlinksOnTheMainPageUntilTheFirstDrop) {
    EXPECT_TRUE(indicator->IsActive());
    EXPECT_FALSE(indicator->TapHereHidden());
    const std::vector<bool> states = Sample(6);
    int changes = 0;
    for (size_t i = 1; i < states.size(); ++i)
        changes += states[i] != states[i - 1];
    // Six samples give five comparisons. Asking for four leaves room for one sample that falls on
    // the same side of a switch as its neighbour.
    EXPECT_GE(changes, 4) << "on, off, on, ... every half-period";
    indicator->on_coin_drop();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(indicator->TapHereHidden());
    EXPECT_EQ(Sample(4), std::vector<bool>(4, false));
    // A page change is the event that could start the blinking again, so it is raised here to show
    // that the drop outlasts it.
    indicator->on_page_change();
    EXPECT_EQ(Sample(2), std::vector<bool>(2, false)) << "a drop ends it for good";
}

TEST_F(TapHere, HiddenOrOffTheMainPageStaysDark) {
    indicator->set_TapHereHidden(true);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(Sample(4), std::vector<bool>(4, false));
    indicator->set_TapHereHidden(false);
    // Hiding through the setter can be undone, unlike a drop: at least one of the four samples
    // must be lit again.
    EXPECT_NE(Sample(4), std::vector<bool>(4, false));
    // Leave the main page: off at once and no more flashes.
    GUIManager::MainPage()->HideGUIPopup(nullptr);
    ASSERT_FALSE(GUIPage::CurrentPage());
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(Sample(4), std::vector<bool>(4, false));
}

TEST_F(TapHere, DestroyedHintLeavesThePageEvent) {
    // The page event outlives the hint, so the hint has to unsubscribe when destroyed. Otherwise
    // the event raised next would call into a dead object.
    engine::Object::DestroyImmediate(indicator->gameObject());
    GUIManager::MainPage()->HideGUIPopup(nullptr);  // raises the page event; must not reach the hint
    Seconds(1.0);
    SUCCEED();
}

}  // namespace

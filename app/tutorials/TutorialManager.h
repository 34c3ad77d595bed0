#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/modules/Module.h"
#include "app/tutorials/TutorialPrompt.h"
#include "engine/core/Core.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"

/// The queue of one-at-a-time tutorial prompts. Features request a prompt; the manager shows each
/// one when the player is free for it, holds the game as the prompt asks while it is up, and
/// remembers in the save (or, without a save key, for this run) that it was shown.
class TutorialManager : public Module<TutorialManager> {
    DECLARE_COMPONENT(TutorialManager)
public:
    using Callback = TutorialPrompt::Callback;

    /// Copied into `TutorialsEnabled` at initialisation.
    bool tutorialEnable = true;
    /// Full-screen button that catches the dismissing tap; prompts show and hide it.
    engine::Handle<engine::UIButton> button_Screen;
    /// Dimming mask that some prompts show around their target.
    engine::Handle<engine::UIPanel> mask;
    /// The panel that hosts the shown prompt.
    engine::Handle<engine::UIPanel> tutorialPanel;

    /// The ten prompt templates of the game.
    engine::Handle<TutorialPrompt> notEnoughCoinTutorial, coinAttackTutorial, giantCoinVideoTutorial,
        coinWallVideoTutorial, coinShowerVideoTutorial, shakeSystemTutorial, dailyQuestTutorial,
        spinWheelSpinTutorial, spinWheelVideoTutorial, piggyBankTutorial;

    /// Requests a prompt: queued unless already shown, shown once the player is ready. Ignored while
    /// tutorials are disabled.
    void show_tutorial(TutorialPrompt* tutorial, Callback on_tutorial_dismissed_callback = {});
    /// Hides the prompt on screen, marks it shown, undoes what it held and runs its callback.
    void dismiss_current_tutorial();
    void button_clicked() { dismiss_current_tutorial(); }
    void hardware_back_button_up() { dismiss_current_tutorial(); }
    /// Empties the queue and dismisses the prompt on screen.
    void dismiss_all_tutorials();

    bool get_has_been_shown(const TutorialPrompt* tutorial) const;
    void set_has_been_shown(TutorialPrompt* tutorial, bool value);

    /// A prompt copy is on screen (read by the start-up's interrupt test, the coin drop, ads).
    bool TutorialIsOnScreen() const { return static_cast<bool>(m_tutorial_object); }
    /// Whether the live manager has a prompt on screen.
    static bool IsTutorialShowing() {
        const TutorialManager* manager = Instance();
        return manager && manager->TutorialIsOnScreen();
    }
    /// Whether the current prompt may show now.
    bool IsPlayerReadyForTutorial() const;

    TutorialPrompt* CurrentTutorial() const { return m_current_tutorial.get(); }
    int NumPendingTutorials() const { return static_cast<int>(m_tutorial_prompts.size()); }
    TutorialPrompt* TutorialObject() const { return m_tutorial_object.get(); }
    engine::UIButton* ButtonScreen() const { return button_Screen.get(); }
    engine::UIPanel* Mask() const { return mask.get(); }
    engine::UIPanel* TutorialPanel() const { return tutorialPanel.get(); }

    static TutorialPrompt* NotEnoughCoinTutorial() {
        return Template(&TutorialManager::notEnoughCoinTutorial);
    }
    static TutorialPrompt* CoinAttackTutorial() { return Template(&TutorialManager::coinAttackTutorial); }
    static TutorialPrompt* GiantCoinVideoTutorial() {
        return Template(&TutorialManager::giantCoinVideoTutorial);
    }
    static TutorialPrompt* CoinWallVideoTutorial() {
        return Template(&TutorialManager::coinWallVideoTutorial);
    }
    static TutorialPrompt* CoinShowerVideoTutorial() {
        return Template(&TutorialManager::coinShowerVideoTutorial);
    }
    static TutorialPrompt* ShakeSystemTutorial() { return Template(&TutorialManager::shakeSystemTutorial); }
    static TutorialPrompt* DailyQuestTutorial() { return Template(&TutorialManager::dailyQuestTutorial); }
    static TutorialPrompt* SpinWheelSpinTutorial() {
        return Template(&TutorialManager::spinWheelSpinTutorial);
    }
    static TutorialPrompt* SpinWheelVideoTutorial() {
        return Template(&TutorialManager::spinWheelVideoTutorial);
    }
    static TutorialPrompt* PiggyBankTutorial() { return Template(&TutorialManager::piggyBankTutorial); }

    /// When false, requests are ignored; written at initialisation.
    static inline bool TutorialsEnabled = false;
    /// While set, no prompt shows (the automatic coin dropper sets it).
    static inline bool IgnorePlayerRedirects = false;
    /// The save flag "TutorialManager.tutorials_skipped", read once and cached.
    static bool TutorialsSkipped();
    static void set_TutorialsSkipped(bool skipped);
    static constexpr const char* kTutorialsSkippedKey = "TutorialManager.tutorials_skipped";
    static constexpr float kPollSeconds = 0.1f;

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;

private:
    static TutorialPrompt* Template(engine::Handle<TutorialPrompt> TutorialManager::*field) {
        const TutorialManager* manager = Instance();
        return manager ? (manager->*field).get() : nullptr;
    }
    bool IsProcessing() const { return m_routine.IsRunning(); }
    engine::Routine ProcessQueue();
    /// The current prompt must keep waiting (it is not requested, the player is busy, or the main
    /// page is still animating in). False once there is no current prompt.
    bool MustWaitForCurrent() const;
    // The game's screens a prompt waits for or holds back: defined with the composition root
    // (root/tutorials/TutorialManagerScreens.cpp), so the queue includes nothing above the framework.
    static bool IsMainPageShowingAnimationComplete();
    /// Adds one hold on the game's queued popups.
    static void HoldGamePopups();
    /// Releases one hold on them.
    static void ReleaseGamePopups();
    void DisplayCurrent();
    bool HasShownEntry(const TutorialPrompt* tutorial) const;

    std::deque<engine::Handle<TutorialPrompt>> m_tutorial_prompts;
    engine::Handle<TutorialPrompt> m_current_tutorial;
    engine::RoutineHandle m_routine;
    engine::Handle<TutorialPrompt> m_tutorial_object;
    /// Identities of the key-less prompts shown this run.
    std::vector<int> m_shown_tutorial_ids;
    /// The back-key lock was free and this manager took it for the prompt on screen.
    bool m_holds_escape_lock = false;

    static inline std::optional<bool> s_tutorials_skipped;
};

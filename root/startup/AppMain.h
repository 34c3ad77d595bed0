#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/modules/Module.h"
#include "app/startup/GameShell.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

class IdleInterstitial;
class Machine;
class Timer;

/// The root module of the main scene: sets up every manager in a fixed order, owns the per-frame
/// work no single system owns (item queues, back key, one-second tick) and the save sequence. It is
/// the `GameShell` the floors below reach; its game-wide events (`on_before_save_event`, ...) are the
/// shell's.
class AppMain : public Module<AppMain>, public GameShell {
    DECLARE_COMPONENT(AppMain)
public:
    // Developer settings, set by the scene builder only; nothing a player can edit reaches them.
    bool turnOnStatistic = false;
    /// Videos count as ready and complete at once and store purchases may report success at once.
    bool testMode = false;
    bool showDebugLog = false;
    bool ShowSavedDataLog = false;
    /// The background-music source; none in a scene without music.
    engine::Handle<engine::AudioSource> BGMAudioClip;
    engine::Handle<IdleInterstitial> idleInterstitial;

    /// Progression, field items, the before-save listeners, then the save file. Never nested: a call
    /// made while a save runs makes the save run once more right after.
    void SaveGame() override;
    /// No dialog, the main page current, no tutorial prompt and no celebration command running.
    bool IsReadyToExcuteInterrupt() const override;
    bool IsDoneInitializing() const { return m_is_done_initializing; }
    /// Whether `Start` got through the whole guarded start-up.
    bool IsStartupComplete() const override { return m_startup_complete; }
    bool IsTestMode() const override { return testMode; }
    bool IsStatisticOn() const override { return turnOnStatistic; }
    bool IsNewPlayer() const override;
    bool IsFirstDay() const override;
    /// Why the guarded start-up stopped; empty while it has not failed.
    const std::string& StartupFailure() const { return m_startup_failure; }
    IdleInterstitial* GetIdleInterstitial() const;
    /// On: plays the music source unless it already plays; off: stops it.
    void SetBGMState(bool on) override;
    /// The music state last asked for.
    bool IsBGMPlaying() const { return m_bgm_playing; }

    /// The back (Escape) key went down; handled in this frame's update.
    void OnBackKey() { m_back_key_down = true; }
    /// Handles one press of the back key now.
    void HandleBackKey();
    /// A dialog or page has started to close and not finished.
    static bool IsAnyScreenClosing();

    /// Forgets the static events (the start of a new run in the same process).
    static void ResetStatics();

    void Start() override;
    void Update() override;

protected:
    /// Registers the instance and installs it as the running `GameShell`.
    bool OnCreated() override;
    void AttemptToInitialize() override;
    void AttemptToTeardown() override {}

private:
    template <class F>
    void RunStartupStep(const char* name, F&& step);
    static void InstallBadgeRewardSources();
    void SetupMachine();
    void OnPostMachineSetListener(Machine* machine, std::string load_source);
    void PostMachineLoadRunOnce();
    void CreateItemInterface();
    engine::Routine DeferredInitializations();
    void OnWelcomeBackDisplayedListener();
    void OnPauseSaveGameListener(bool start_new_session_on_next_resume);
    void OnQuitSaveGameListener();
    void OnTimeChange();
    void ReportStartupFailure(const std::string& text);
    void RunSaveSequence();

    std::shared_ptr<Timer> m_expiration_timer;
    bool postMachineLoadHasRunOnce = false;
    bool defferedInitializationsRunOnce = false;
    bool m_is_done_initializing = false;
    bool m_startup_complete = false;
    std::string m_startup_failure;
    bool m_back_key_down = false;
    bool m_bgm_playing = false;
    bool m_is_saving = false;
    bool m_save_requested_during_save = false;
    engine::ListenerKey m_welcome_back_key;
};

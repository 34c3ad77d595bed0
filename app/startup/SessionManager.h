#pragma once
#include "engine/core/Core.h"

/// The app's sessions: pause, resume and quit events, the session count and the total play time.
/// One instance on the object "SessionManager", created on first use and kept across scene loads.
class SessionManager : public engine::Component {
    DECLARE_COMPONENT(SessionManager)
public:
    static constexpr const char* SESSION_OBJECT_NAME = "SessionManager";
    static constexpr const char* SESSION_NUMBER_SAVE_KEY = "Sessions:num_played";
    static constexpr const char* TOTAL_ELAPSED_GAME_TIME_SAVE_KEY = "SessionManager.GameTime.Elapsed";

    /// The instance; the first call creates it and counts one session.
    static SessionManager* Instance();

    /// Pause listeners receive whether the next resume starts a new session.
    static engine::Event<bool>& OnApplicationPauseEvent() { return Instance()->on_application_pause_event; }
    /// Resume listeners receive whether this resume started a new session.
    static engine::Event<bool>& OnApplicationResumeEvent() { return Instance()->on_application_resume_event; }
    static engine::Event<>& OnApplicationQuitEvent() { return Instance()->on_application_quit_event; }
    /// Raised on a pause after which the next resume starts a new session.
    static engine::Event<>& OnNewSessionCleanUpEvent() { return Instance()->on_new_session_clean_up_event; }

    /// Whether the next resume counts as a new session (cleared around rewarded videos).
    static void set_start_new_session_on_resume(bool value) { s_start_new_session_on_next_resume = value; }
    static bool start_new_session_on_resume() { return s_start_new_session_on_next_resume; }
    static float TotalSecondsInGame() { return s_total_seconds_in_game; }
    static void set_TotalSecondsInGame(float seconds) { s_total_seconds_in_game = seconds; }

    void increment_session_played();
    int get_num_sessions_played();

    /// Forgets the instance and the static state (the start of a new run in the same process).
    static void ResetStatics();

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    engine::Event<bool> on_application_pause_event;
    engine::Event<bool> on_application_resume_event;
    engine::Event<> on_application_quit_event;
    engine::Event<> on_new_session_clean_up_event;

private:
    void load();
    void save();
    void HandlePause();
    void HandleResume();

    int m_num_sessions = 0;

    static inline bool s_start_new_session_on_next_resume = true;
    static inline bool s_is_elasped_time_loaded = false;
    static inline float s_total_seconds_in_game = 0.0f;
    static inline engine::Handle<SessionManager> s_instance;
};

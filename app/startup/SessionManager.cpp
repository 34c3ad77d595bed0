/*
 * Counts sessions, adds up play time and turns the engine's pause, resume and quit callbacks into
 * events. Instance() finds or builds the component, loads the stored time and counts a session;
 * Update then adds time in memory, and pause, resume and quit write it to PlayerPrefs. A static
 * flag, read on pause and consumed on resume, decides whether a resume counts as a new session.
 */
#include "app/startup/SessionManager.h"

#include <stdexcept>

#include "app/startup/ListenerGuard.h"
#include "engine/platform/PlayerPrefs.h"

using engine::PlayerPrefs;

SessionManager* SessionManager::Instance() {
    if (SessionManager* existing = s_instance.get())
        return existing;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        throw std::logic_error("SessionManager needs a running engine");
    engine::Scene& scene = engine->scene();
    engine::GameObject* object = scene.Find(SESSION_OBJECT_NAME);
    if (!object)
        object = scene.CreateGameObject(SESSION_OBJECT_NAME);
    SessionManager* session = object->GetComponent<SessionManager>();
    if (!session)
        session = object->AddComponent<SessionManager>();
    s_instance = session;
    session->load();
    session->increment_session_played();
    scene.DontDestroyOnLoad(object);
    return session;
}

void SessionManager::ResetStatics() {
    s_start_new_session_on_next_resume = true;
    // Makes the next load() read the stored total again instead of keeping the one in memory.
    s_is_elasped_time_loaded = false;
    s_total_seconds_in_game = 0.0f;
    s_instance.reset();
}

void SessionManager::increment_session_played() {
    // Starts from the stored count, not the member, so sessions add up across runs: a stored 4
    // becomes 5 in both places.
    m_num_sessions = PlayerPrefs::GetInt(SESSION_NUMBER_SAVE_KEY, 0) + 1;
    PlayerPrefs::SetInt(SESSION_NUMBER_SAVE_KEY, m_num_sessions);
}

int SessionManager::get_num_sessions_played() {
    // Zero means this component has not counted yet, so merely asking can count a session.
    if (m_num_sessions <= 0)
        increment_session_played();
    return m_num_sessions;
}

void SessionManager::Start() {
    SessionManager* registered = s_instance.get();
    // Removes only this component, not its object; with nothing registered it stays.
    if (registered && registered != this)
        engine::Object::Destroy(this);
}

void SessionManager::Update() {
    // Does nothing after the first load, or the stored total would overwrite the time added since.
    // Unscaled time keeps the count real: at time scale 0.9, ten seconds still add 10, not 9.
    load();
    s_total_seconds_in_game += engine::Time::unscaledDeltaTime();
}

void SessionManager::OnApplicationPause(bool paused) {
    if (s_instance.get() != this)
        return;
    if (paused)
        HandlePause();
    else
        HandleResume();
}

void SessionManager::OnApplicationQuit() {
    if (s_instance.get() != this)
        return;
    // Saved before the event, so the total is written whatever the listeners do.
    save();
    // Every quit listener runs, the save among them, whatever an earlier one throws.
    ListenerGuard::RaiseEach(on_application_quit_event, "SessionManager.quit");
}

void SessionManager::load() {
    if (s_is_elasped_time_loaded)
        return;
    s_total_seconds_in_game = PlayerPrefs::GetFloat(TOTAL_ELAPSED_GAME_TIME_SAVE_KEY, 0.0f);
    s_is_elasped_time_loaded = true;
}

void SessionManager::save() {
    PlayerPrefs::SetFloat(TOTAL_ELAPSED_GAME_TIME_SAVE_KEY, s_total_seconds_in_game);
}

void SessionManager::HandlePause() {
    save();
    if (s_start_new_session_on_next_resume && !on_new_session_clean_up_event.empty())
        ListenerGuard::RaiseEach(on_new_session_clean_up_event, "SessionManager.new_session_clean_up");
    // A failing listener (the log-off tracker's, say) must not skip the save on pause after it.
    ListenerGuard::RaiseEach(on_application_pause_event, "SessionManager.pause",
                             s_start_new_session_on_next_resume);
}

void SessionManager::HandleResume() {
    save();
    const bool starts_new_session = s_start_new_session_on_next_resume;
    // Re-armed before the listeners run, so a cleared flag suppresses just one new session, and a
    // listener that clears it again affects the next resume.
    s_start_new_session_on_next_resume = true;
    if (starts_new_session)
        increment_session_played();
    ListenerGuard::RaiseEach(on_application_resume_event, "SessionManager.resume", starts_new_session);
}

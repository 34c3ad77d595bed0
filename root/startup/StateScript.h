#pragma once
#include "app/modules/Module.h"
#include "engine/platform/DateTime.h"

/// The player's state: new or returning, first day or not, and the start-up date of today.
class StateScript : public Module<StateScript> {
    DECLARE_COMPONENT(StateScript)
public:
    static constexpr const char* FIRST_STARTUP_DATE_KEY = "First_startup_date";

    /// True until the first pause that leads into a new session, when the save held no log-off date.
    static bool IsNewPlayer();
    static bool IsFirstDay() { return s_is_first_day; }
    static bool IsFirstAppSession() { return s_is_first_app_session; }
    static engine::DateTime StartupTime() { return s_startup_time; }

    static void load_new_player_values();
    /// Stores the local now as the start-up date when the stored one is from another calendar day.
    static void update_and_save_startup_time();
    static void debug_turn_off_new_player() { s_is_new_player = false; }

    static void ResetStatics();

protected:
    void AttemptToInitialize() override;

private:
    void OnBeforeSave() {}
    void OnResume(bool) { update_and_save_startup_time(); }
    void OnNewSessionCleanUp() { s_is_new_player = false; }

    static inline bool s_is_first_app_session = false;
    static inline bool s_are_new_player_values_loaded = false;
    static inline bool s_is_new_player = false;
    static inline bool s_is_first_day = false;
    static inline engine::DateTime s_startup_time;
};

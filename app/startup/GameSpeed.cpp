/*
 * Pushes the stored speed into the engine's clock; a value given to set_Speed reaches the engine
 * only through resume_default_game_speed, while init overwrites it.
 */
#include "app/startup/GameSpeed.h"

#include "engine/core/Time.h"

void GameSpeed::init() {
    s_game_speed = DEFAULT_GAME_SPEED;
    engine::Time::set_timeScale(s_game_speed);
    engine::Time::set_fixedDeltaTime(FIXED_STEP_SECONDS);
}

void GameSpeed::resume_default_game_speed() {
    engine::Time::set_timeScale(s_game_speed);
}

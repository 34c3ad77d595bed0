#pragma once

/// The game's time scale and physics step, set once at start-up.
class GameSpeed {
public:
    static constexpr float DEFAULT_GAME_SPEED = 0.9f;
    static constexpr float FIXED_STEP_SECONDS = 0.02f;

    static float Speed() { return s_game_speed; }
    static void set_Speed(float value) { s_game_speed = value; }
    /// Speed 0.9, the engine's time scale 0.9 and the fixed physics step 0.02 s.
    static void init();
    /// Restores the engine's time scale to `Speed` (after a pausing tutorial).
    static void resume_default_game_speed();

private:
    static inline float s_game_speed = DEFAULT_GAME_SPEED;
};

#pragma once
#include <cstdint>

namespace engine {

/// The frame clocks of one engine. The frame loop advances them; tests drive them by hand.
struct TimeState {
    double time = 0.0;           // scaled seconds since start
    double unscaled_time = 0.0;  // unscaled seconds since start
    double realtime = 0.0;       // real seconds since start, also advancing inside a frame
    double fixed_time = 0.0;     // scaled time of the last fixed step
    float delta_time = 0.0f;     // scaled seconds of this frame
    float unscaled_delta_time = 0.0f;
    float time_scale = 1.0f;
    float fixed_delta_time = 0.02f;
    float maximum_delta_time = 1.0f / 3.0f;  // scaled time a frame may add at most
    int64_t frame_count = 0;
    bool in_fixed_step = false;
};

/// Static view of the current engine's clocks, named as the game reads them.
class Time {
public:
    /// Scaled frame delta; inside a fixed step, the fixed step length.
    static float deltaTime();
    static float time();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float timeScale();
    /// Sets the time scale; 0 stops scaled time, physics and scaled waits. Negative values clamp to 0.
    static void set_timeScale(float scale);
    static float fixedDeltaTime();
    static void set_fixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void set_maximumDeltaTime(float seconds);
    static int64_t frameCount();
    static bool inFixedTimeStep();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    /// The state behind the accessors; the engine binds its own while it exists.
    static TimeState& State();
    static void Bind(TimeState* state);
};

}  // namespace engine

/*
 * Routes each clock read and write through State, which yields the bound TimeState or, while none
 * is bound, a fallback kept here. Bind stores only the pointer, so the state must outlive its
 * binding. The setters filter their input before storing it.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
TimeState g_fallback_state;
TimeState* g_bound = nullptr;
}  // namespace

TimeState& Time::State() {
    return g_bound ? *g_bound : g_fallback_state;
}
void Time::Bind(TimeState* state) {
    // Null switches back to the fallback, with whatever values it last held.
    g_bound = state;
}

float Time::deltaTime() {
    // Code called from both phases can integrate with one value: inside a fixed step it gets the
    // step length, 0.02 by default.
    return State().in_fixed_step ? State().fixed_delta_time : State().delta_time;
}
float Time::time() {
    return static_cast<float>(State().in_fixed_step ? State().fixed_time : State().time);
}
float Time::unscaledDeltaTime() {
    return State().unscaled_delta_time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaled_time);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixed_time);
}
float Time::timeScale() {
    return State().time_scale;
}
void Time::set_timeScale(float scale) {
    // NaN fails the comparison too and is stored as 0.
    State().time_scale = scale > 0.0f ? scale : 0.0f;
}
float Time::fixedDeltaTime() {
    return State().fixed_delta_time;
}
void Time::set_fixedDeltaTime(float seconds) {
    if (seconds > 0.0f)
        State().fixed_delta_time = seconds;
}
float Time::maximumDeltaTime() {
    return State().maximum_delta_time;
}
void Time::set_maximumDeltaTime(float seconds) {
    if (seconds > 0.0f)
        State().maximum_delta_time = seconds;
}
int64_t Time::frameCount() {
    return State().frame_count;
}
bool Time::inFixedTimeStep() {
    return State().in_fixed_step;
}
double Time::timeAsDouble() {
    return State().time;
}
double Time::unscaledTimeAsDouble() {
    return State().unscaled_time;
}

}  // namespace engine

// Minimal version; replaced by the full class.
#include "app/Timer.h"

#include "engine/core/Time.h"

void Timer::init_repeating_timer(float repeat_interval_seconds, std::function<void()> expiration_listener) {
    m_type = Type::Repeating;
    expiration_event.Clear();
    if (expiration_listener)
        expiration_event.Add(std::move(expiration_listener));
    // A negative interval becomes 0, which then expires on each update where time has advanced.
    m_duration = repeat_interval_seconds > 0.0f ? repeat_interval_seconds : 0.0f;
    m_time_counter = 0.0f;
}

void Timer::update() {
    m_time_counter += engine::Time::deltaTime();
    if (m_type == Type::Repeating && m_duration < m_time_counter) {
        // Cleared before the listeners run, and the overshoot is dropped: with a 1 s interval,
        // reaching 1.2 s fires once and restarts from 0.
        m_time_counter = 0.0f;
        expiration_event.Raise();
    }
}

#pragma once
// Minimal version; replaced by the full class.
#include <functional>
#include <string>

#include "engine/core/Event.h"

class Clock;

/// Frame-driven stopwatch, one-shot or repeating timer counting scaled game time.
class Timer {
public:
    enum class Type : unsigned char { Stopwatch = 0, OneShot = 1, Repeating = 2 };

    explicit Timer(Clock* clock = nullptr, std::string save_key = {}) : m_save_key(std::move(save_key)) {
        (void)clock;
    }

    void init_repeating_timer(float repeat_interval_seconds, std::function<void()> expiration_listener);
    /// Adds the frame's scaled time, then runs the kind's expiry check.
    void update();
    float TimeCounter() const { return m_time_counter; }
    Type TimerType() const { return m_type; }

    engine::Event<> expiration_event;

private:
    std::string m_save_key;
    Type m_type = Type::Stopwatch;
    float m_duration = 0.0f;
    float m_time_counter = 0.0f;
};

#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

class IClock;

/// A frame-driven timer its owner advances once per frame with `update`: a stopwatch, a one-shot
/// countdown or a repeating interval over scaled game time (or an optional clock), with its counter
/// savable in the save record under a key.
class Timer {
public:
    enum class Type : uint8_t { Stopwatch = 0, OneShot = 1, Repeating = 2 };
    using Callback = std::function<void()>;

    /// A stopwatch; no clock means the engine's scaled frame time, an empty key means no saving.
    explicit Timer(const IClock* clock = nullptr, std::string save_key = {});

    void init_stopwatch_timer();
    /// Fires once when the counter passes `duration_seconds` (0 for a duration of 0 or less).
    void init_one_shot_timer(float duration_seconds, Callback expiration_listener);
    /// Fires each time the counter passes the interval, then restarts from 0 (the excess is dropped).
    void init_repeating_timer(float repeat_interval_seconds, Callback expiration_listener);

    /// Adds this frame's time, then runs the kind's expiry check.
    void update();
    bool is_expired() const { return m_duration < m_time_counter; }
    /// Negative once expired.
    float get_remaining_time() const { return m_duration - m_time_counter; }
    void add_to_time_counter(float seconds) { m_time_counter += seconds; }
    /// Restarts the count; a positive duration replaces the old one; a one-shot timer is armed again.
    void reset(float new_duration);

    /// Stores the counter under the save key (when there is one).
    void save() const;
    /// Reads the counter from the save key, else from the legacy integer key; unchanged when neither
    /// is stored.
    void load(const std::string& legacy_save_key = {});

    engine::ListenerKey subscribe_expiration_listener(Callback listener);
    void unsubscribe_expiration_listener(const engine::ListenerKey& key);
    /// For a one-shot timer: disarms it and raises the expiration now.
    void force_expiration_of_one_shot_timer(float ignored = 0.0f);

    float TimeCounter() const { return m_time_counter; }
    void set_TimeCounter(float seconds) { m_time_counter = seconds; }
    Type TimerType() const { return m_type; }
    float Duration() const { return m_duration; }

    engine::Event<> expiration_event;

private:
    enum class Check : uint8_t { None, OneShot, Repeating };
    void init_expiring(Type type, Check check, float duration, Callback listener);
    void run_check();

    Check m_post_update_check = Check::None;
    const IClock* m_clock;
    std::string m_save_key;
    float m_duration = 0.0f;
    float m_time_counter = 0.0f;
    Type m_type = Type::Stopwatch;
};

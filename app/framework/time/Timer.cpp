/*
 * Counts time upwards and raises `expiration_event` when the count passes the duration. An init
 * call picks the kind and its check; `update` then adds the frame's time and runs that check. The
 * clock is held as a plain pointer, so it must outlive the timer. Only the counter is saved, and
 * the init calls set it to 0, so `load` belongs after them.
 */
#include "app/framework/time/Timer.h"

#include "app/framework/save/SaveCounters.h"
#include "app/framework/time/IClock.h"
#include "engine/core/Time.h"

Timer::Timer(const IClock* clock, std::string save_key) : m_clock(clock), m_save_key(std::move(save_key)) {
    init_stopwatch_timer();
}

void Timer::init_stopwatch_timer() {
    expiration_event.Clear();
    m_post_update_check = Check::None;
    m_type = Type::Stopwatch;
    m_duration = 0.0f;
    m_time_counter = 0.0f;
}

void Timer::init_expiring(Type type, Check check, float duration, Callback listener) {
    m_type = type;
    // Earlier listeners are dropped at each new set-up, so extra ones must subscribe after the
    // init call.
    expiration_event.Clear();
    if (listener)
        expiration_event.Add(std::move(listener));
    m_post_update_check = check;
    // Anything not above 0, NaN included, becomes 0, which expires on the first update that adds
    // time.
    m_duration = duration > 0.0f ? duration : 0.0f;
    m_time_counter = 0.0f;
}

void Timer::init_one_shot_timer(float duration_seconds, Callback expiration_listener) {
    init_expiring(Type::OneShot, Check::OneShot, duration_seconds, std::move(expiration_listener));
}

void Timer::init_repeating_timer(float repeat_interval_seconds, Callback expiration_listener) {
    init_expiring(Type::Repeating, Check::Repeating, repeat_interval_seconds, std::move(expiration_listener));
}

void Timer::update() {
    m_time_counter += m_clock ? m_clock->DeltaTime() : engine::Time::deltaTime();
    run_check();
}

void Timer::run_check() {
    // The comparison is strict: with a duration of 1.0, a counter of exactly 1.0 still waits.
    if (!(m_duration < m_time_counter))
        return;
    switch (m_post_update_check) {
        case Check::None:
            return;
        case Check::OneShot:
            m_post_update_check = Check::None;  // fires once until reset
            break;
        case Check::Repeating:
            m_time_counter = 0.0f;
            break;
    }
    // The check is settled before the listeners run, so one that calls `reset` can arm a one-shot
    // again.
    expiration_event.Raise();
}

void Timer::reset(float new_duration) {
    if (new_duration > 0.0f)
        m_duration = new_duration;
    m_time_counter = 0.0f;
    // Only a one-shot loses its check by firing, so the other kinds need no arming here.
    if (m_type == Type::OneShot)
        m_post_update_check = Check::OneShot;
}

void Timer::save() const {
    if (m_save_key.empty())
        return;
    if (SaveCounters* record = SaveCounters::Current())
        record->set_float(m_save_key, m_time_counter);
}

void Timer::load(const std::string& legacy_save_key) {
    SaveCounters* record = SaveCounters::Current();
    if (m_save_key.empty() || !record)
        return;
    // The current key wins when both are stored; the legacy integer is converted to float.
    if (record->has_value(m_save_key))
        m_time_counter = record->get_float(m_save_key, m_time_counter);
    else if (!legacy_save_key.empty() && record->has_value(legacy_save_key))
        m_time_counter = static_cast<float>(record->get_int(legacy_save_key, 0));
}

engine::ListenerKey Timer::subscribe_expiration_listener(Callback listener) {
    return expiration_event.Add(std::move(listener));
}

void Timer::unsubscribe_expiration_listener(const engine::ListenerKey& key) {
    expiration_event.Remove(key);
}

void Timer::force_expiration_of_one_shot_timer(float) {
    if (m_type != Type::OneShot)
        return;
    // The counter is left alone, so `is_expired` can still be false after this.
    m_post_update_check = Check::None;
    expiration_event.Raise();
}

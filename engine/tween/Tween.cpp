/*
 * Keeps one tween's clock and turns elapsed time into calls of the virtual Apply. Step adds the
 * time, waits out the delay, calls Begin once, then works out the loop and the position in it.
 * EnterLoop reports each loop passed, ApplyAtTime eases the position and shows it, and Finish
 * marks the end and runs OnComplete. A killed or complete tween ignores further steps.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace engine {

Tween::Tween(float duration) : m_duration(std::isfinite(duration) && duration > 0.0f ? duration : 0.0f) {}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    m_ease = ease;
    m_overshoot = overshoot;
    // A stored curve wins over the named ease in EasedProgress, so it has to go for `ease` to take
    // effect.
    m_curve.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    m_curve = std::move(curve);
    return *this;
}

Tween& Tween::SetElasticParameters(float amplitude, float period) {
    m_amplitude = amplitude;
    m_period = period;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    m_delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_loop_type = type;
    return *this;
}

Tween& Tween::SetUpdate(bool ignore_time_scale) {
    m_ignore_time_scale = ignore_time_scale;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    // Kept apart from m_target, so that TargetDied can tell a tween that never had a target from
    // one whose target is gone.
    m_has_target = target != nullptr;
    m_target = target ? target->life() : nullptr;
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    m_on_update = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    m_on_complete = std::move(callback);
    return *this;
}

const Object* Tween::target() const {
    return m_target ? m_target->object : nullptr;
}

bool Tween::TargetDied() const {
    return m_has_target && (!m_target || !m_target->object || !m_target->object->IsAlive());
}

float Tween::TotalDuration() const {
    if (m_loops < 0)
        return std::numeric_limits<float>::infinity();
    return m_delay + m_duration * static_cast<float>(m_loops);
}

float Tween::EasedProgress(float linear) const {
    if (m_curve)
        return m_curve->Evaluate(linear);
    return EaseFunction::Evaluate(m_ease, linear, m_overshoot, m_amplitude, m_period);
}

void Tween::ApplyAtTime(float local, bool reversed) {
    float linear = m_duration > 0.0f ? local / m_duration : 1.0f;
    if (reversed)
        linear = 1.0f - linear;
    Apply(EasedProgress(linear));
}

void Tween::Rewind() {
    // Only a tween that has begun has a start value to put back. m_began stays set, so the next
    // run reuses that value instead of capturing it again.
    if (m_began)
        ApplyAtTime(0.0f, false);
    m_elapsed = 0.0f;
    m_loop_index = 0;
    m_complete = false;
}

void Tween::EnterLoop(int loop) {
    while (m_loop_index < loop) {
        ++m_loop_index;
        OnNewLoop();
    }
}

void Tween::Kill(bool complete) {
    // Complete does nothing on a killed tween, so it has to run before the flag is set.
    if (complete)
        Complete();
    m_killed = true;
}

void Tween::Complete() {
    if (!IsActive())
        return;
    if (TargetDied()) {
        m_killed = true;
        return;
    }
    // An endless tween ends with its current loop: with delay 1, duration 2 and 6 s elapsed, 5 s
    // are played and two loops are done, so the end is 1 + 2 * 3 = 7 and m_loops becomes 3.
    float end = m_loops < 0 ? m_delay + m_duration * (std::floor(std::max(0.0f, m_elapsed - m_delay) /
                                                                 std::max(m_duration, 1e-6f)) +
                                                      1.0f)
                            : TotalDuration();
    if (m_loops < 0)
        m_loops = static_cast<int>(std::lround((end - m_delay) / std::max(m_duration, 1e-6f)));
    Step(end - m_elapsed + 1e-6f);
    if (IsActive())
        Finish();
}

void Tween::Step(float dt) {
    if (!IsActive() || m_paused)
        return;
    if (TargetDied()) {
        m_killed = true;
        return;
    }
    if (std::isfinite(dt) && dt > 0.0f)
        m_elapsed += dt;
    if (m_elapsed < m_delay)
        return;
    if (!m_began) {
        m_began = true;
        Begin();
    }
    float played = m_elapsed - m_delay;
    bool finished = m_loops >= 0 && played >= m_duration * static_cast<float>(m_loops);
    if (finished) {
        // Loops count from 0, and the last one decides where a yoyo rests: with two loops, loop 1
        // runs reversed and ends at linear progress 0.
        int last = m_loops - 1;
        EnterLoop(last);
        ApplyAtTime(m_duration, m_loop_type == LoopType::Yoyo && (last % 2 == 1));
        if (m_on_update)
            m_on_update();
        Finish();
        return;
    }
    // With duration 2 and 3.5 s played, loop is 1 and local is 1.5; under Yoyo, ApplyAtTime then
    // turns 0.75 into 0.25.
    int loop = m_duration > 0.0f ? static_cast<int>(std::floor(played / m_duration)) : 0;
    float local = played - static_cast<float>(loop) * m_duration;
    bool reversed = m_loop_type == LoopType::Yoyo && (loop % 2 == 1);
    EnterLoop(loop);
    ApplyAtTime(local, reversed);
    if (m_on_update)
        m_on_update();
}

void Tween::Finish() {
    m_complete = true;
    if (m_on_complete) {
        Callback callback = m_on_complete;  // the callback may kill or replace this tween
        callback();
    }
}

}  // namespace engine

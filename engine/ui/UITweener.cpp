/*
 * Advances a factor between 0 and 1 each frame and hands its eased value to the subclass through
 * OnUpdate. The sign of m_amount_per_delta is the direction of play, so Play, Toggle and the
 * ping-pong turn all work by changing it. Clearing m_started makes the next Update take a new
 * start time and wait out the delay again.
 */
#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace engine {

UITweener* UITweener::s_current = nullptr;

float UITweener::amountPerDelta() const {
    if (duration <= 0.0f)
        return 1000.0f;
    if (m_duration_used != duration) {
        // Keep the direction, recompute the rate for a changed duration.
        m_duration_used = duration;
        // Only the magnitude is recomputed: a reversed tween changed to 2 seconds gets -0.5.
        m_amount_per_delta = std::fabs(1.0f / duration) * (m_amount_per_delta < 0.0f ? -1.0f : 1.0f);
    }
    return m_amount_per_delta;
}

void UITweener::set_tweenFactor(float f) {
    m_factor = std::isfinite(f) ? Mathf::Clamp01(f) : 0.0f;
}

void UITweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    double now = ignoreTimeScale ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
    if (!m_started) {
        dt = 0.0f;  // the frame that starts the tweener does not advance it
        m_started = true;
        m_start_time = now + static_cast<double>(delay);
    }
    if (now < m_start_time)
        return;
    float rate = amountPerDelta();
    // With zero duration the factor jumps a whole unit, so the tween ends in this one step.
    m_factor += duration == 0.0f ? (rate > 0.0f ? 1.0f : -1.0f) : rate * dt;
    if (style == Style::Loop) {
        if (m_factor > 1.0f)
            m_factor -= std::floor(m_factor);
    } else if (style == Style::PingPong) {
        if (m_factor > 1.0f) {
            // Reflects the overshoot back from the end: 1.25 becomes 0.75, and the flipped rate
            // carries it down from there.
            m_factor = 1.0f - (m_factor - std::floor(m_factor));
            m_amount_per_delta = -m_amount_per_delta;
        } else if (m_factor < 0.0f) {
            m_factor = -m_factor;
            m_factor -= std::floor(m_factor);
            m_amount_per_delta = -m_amount_per_delta;
        }
    }
    if (style == Style::Once && (duration == 0.0f || m_factor > 1.0f || m_factor < 0.0f)) {
        m_factor = Mathf::Clamp01(m_factor);
        Sample(m_factor, true);
        // Disabling comes before onFinished is raised, so a handler that plays the tweener again
        // is not undone.
        if (duration == 0.0f || (m_factor == 1.0f && rate > 0.0f) || (m_factor == 0.0f && rate < 0.0f))
            set_enabled(false);
        // Saved and restored because a handler can make another tweener finish inside this call.
        UITweener* previous = s_current;
        s_current = this;
        try {
            onFinished.Raise();
        } catch (...) {
            s_current = previous;
            throw;
        }
        s_current = previous;
    } else {
        Sample(m_factor, false);
    }
}

void UITweener::Sample(float factor, bool finished) {
    float value = EaseFunction::Evaluate(method, Mathf::Clamp01(factor));
    if (animationCurve.length() > 0)
        value = animationCurve.Evaluate(value);
    OnUpdate(value, finished);
}

void UITweener::Play(bool forward) {
    float rate = std::fabs(amountPerDelta());
    m_amount_per_delta = forward ? rate : -rate;
    if (!enabled()) {
        set_enabled(true);
        // Only a disabled tweener waits out its delay again; a running one just changes direction.
        m_started = false;
    }
    Update();
}

void UITweener::Toggle() {
    m_amount_per_delta = m_factor > 0.0f ? -amountPerDelta() : std::fabs(amountPerDelta());
    set_enabled(true);
}

void UITweener::ResetToBeginning() {
    m_started = false;
    m_factor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(m_factor, false);
}

}  // namespace engine

#pragma once
#include <algorithm>

#include "engine/core/Core.h"

/// The timed bonus-mode boost: while active, special-coin points count more.
class TimedBoostBonusMode : public engine::Component {
    DECLARE_COMPONENT(TimedBoostBonusMode)
public:
    float m_special_points_factor = 2.0f;
    float m_factor_multiplier = 1.0f;

    bool IsActive() const { return m_active; }
    void set_IsActive(bool active) { m_active = active; }
    /// What a reward grants: starts bonus mode, keeping the larger multiplier while it runs.
    void trigger(float multiplier) {
        m_factor_multiplier = m_active ? std::max(m_factor_multiplier, multiplier) : multiplier;
        m_active = true;
    }
    /// 1 while inactive, else the special-points factor times the current multiplier.
    float ActiveFactorSpecialPoints() const {
        return m_active ? m_special_points_factor * m_factor_multiplier : 1.0f;
    }

private:
    bool m_active = false;
};

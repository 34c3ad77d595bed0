#pragma once
#include <algorithm>

#include "engine/core/Core.h"
#include "rewards/boosts/BoostType.h"

/// A timed boost that multiplies one quantity while it is active (the shake points, the crafting
/// items): `ActiveFactor` is its factor times the largest multiplier it received while active, else 1.
/// The registry finds it among the boost manager's children by its type.
class TimedBoostMultiplier : public engine::Component {
    DECLARE_COMPONENT(TimedBoostMultiplier)
public:
    BoostType boostType = BoostType::Invalid;
    float m_factor = 2.0f;

    /// Starts the boost with `multiplier` (the larger of it and a running multiplier counts).
    void activate(float multiplier) {
        m_current_factor_multiplier =
            m_is_active ? std::max(m_current_factor_multiplier, multiplier) : multiplier;
        m_is_active = true;
    }
    /// What a reward grants: starts the boost with `multiplier`.
    void trigger(float multiplier) { activate(multiplier); }
    void deactivate() {
        m_is_active = false;
        m_current_factor_multiplier = 1.0f;
    }
    bool IsActive() const { return m_is_active; }
    float ActiveFactor() const { return m_is_active ? m_factor * m_current_factor_multiplier : 1.0f; }

private:
    bool m_is_active = false;
    float m_current_factor_multiplier = 1.0f;
};

#pragma once
#include "rewards/boosts/TimedBoostBase.h"

/// A timed boost that multiplies one quantity while it runs (the shake points, the crafting items):
/// `ActiveFactor` is its factor times its multiplier while active, else 1.
class TimedBoostMultiplier : public TimedBoostBase {
    DECLARE_COMPONENT(TimedBoostMultiplier)
public:
    float m_factor = 2.0f;

    float ActiveFactor() const { return m_active_factor; }

protected:
    void on_activate() override {
        m_active_factor = m_factor * m_current_factor_multiplier;
        TimedBoostBase::on_activate();
    }
    void on_deactivate() override {
        m_active_factor = 1.0f;
        TimedBoostBase::on_deactivate();
    }

private:
    float m_active_factor = 1.0f;
};

/*
 * Turns the configured factors into the active ones when the base class switches the boost on or
 * off. Both hooks write the factors before they call the base, so listeners of its event already
 * read the new values.
 */
#include "rewards/boosts/TimedBoostBonusMode.h"

void TimedBoostBonusMode::set_active_factors(float multiplier, bool active) {
    // Factor 4 with multiplier 1.5 gives 6; when inactive the multiplier is ignored and the result
    // is 1.
    auto value = [&](float factor) { return active ? factor * multiplier : 1.0f; };
    m_active_factor_rare_prize_spawn_rate = value(m_factor_rare_prize_spawn_rate);
    m_active_factor_special_points = value(m_factor_special_points);
    m_active_factor_silver_coin_spawn_rate = value(m_factor_silver_coin_spawn_rate);
    m_active_factor_max_special_coins_on_field = value(m_factor_max_special_coins_on_field);
    m_active_factor_max_prizes_on_field = value(m_factor_max_prizes_on_field);
}

void TimedBoostBonusMode::on_activate() {
    set_active_factors(m_current_factor_multiplier, true);
    TimedBoostBase::on_activate();
}

void TimedBoostBonusMode::on_deactivate() {
    set_active_factors(1.0f, false);
    TimedBoostBase::on_deactivate();
}

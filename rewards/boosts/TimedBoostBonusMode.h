#pragma once
#include "rewards/boosts/TimedBoostBase.h"

/// Bonus mode: while it runs, rare prizes, special-coin points, silver coins and the field's limits of
/// special coins and prizes count more, each by its factor times the multiplier; 1 each otherwise.
class TimedBoostBonusMode : public TimedBoostBase {
    DECLARE_COMPONENT(TimedBoostBonusMode)
public:
    float m_factor_rare_prize_spawn_rate = 4.0f;
    float m_factor_special_points = 2.0f;
    float m_factor_silver_coin_spawn_rate = 2.0f;
    float m_factor_max_special_coins_on_field = 2.0f;
    float m_factor_max_prizes_on_field = 2.0f;

    float ActiveFactorRarePrizeSpawnRate() const { return m_active_factor_rare_prize_spawn_rate; }
    float ActiveFactorSpecialPoints() const { return m_active_factor_special_points; }
    float ActiveFactorSilverCoinSpawnRate() const { return m_active_factor_silver_coin_spawn_rate; }
    float ActiveFactorMaxSpecialCoinsOnField() const { return m_active_factor_max_special_coins_on_field; }
    float ActiveFactorMaxPrizesOnField() const { return m_active_factor_max_prizes_on_field; }

protected:
    void on_activate() override;
    void on_deactivate() override;

private:
    void set_active_factors(float multiplier, bool active);

    float m_active_factor_rare_prize_spawn_rate = 1.0f;
    float m_active_factor_special_points = 1.0f;
    float m_active_factor_silver_coin_spawn_rate = 1.0f;
    float m_active_factor_max_special_coins_on_field = 1.0f;
    float m_active_factor_max_prizes_on_field = 1.0f;
};

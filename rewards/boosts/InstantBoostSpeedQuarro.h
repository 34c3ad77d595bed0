#pragma once
#include <map>
#include <string>

#include "rewards/boosts/InstantBoostBase.h"

/// Speeds up the plow for `m_duration_in_seconds` of game time on the machine where it runs (and the
/// drop indicators' cooldowns by their factor). The time left is kept per machine and saved
/// ("InstantBoostSpeedQuarro.MachineIDToTimeRemaining"), so a run cut off by a machine change or a
/// restart resumes with what it had left; 0.5 s steps that end while the machine is paused do not count.
class InstantBoostSpeedQuarro final : public InstantBoostBase {
    DECLARE_COMPONENT(InstantBoostSpeedQuarro)
public:
    static constexpr float UPDATE_TIMER_WAIT = 0.5f;

    float m_duration_in_seconds = 20.0f;
    float m_factor_plow_speed = 2.0f;
    float m_factor_drop_limiter_cooldown = 1.0f;

    InstantBoostSpeedQuarro() { m_type = BoostType::InstantBoostSpeedQuarro; }

    float ActiveFactorPlowSpeed() const { return m_active_factor_plow_speed; }
    float ActiveFactorDropLimiterCooldown() const { return m_active_factor_drop_limiter_cooldown; }
    float FactorPlowSpeed() const { return m_factor_plow_speed; }
    float FactorDropLimiterCooldown() const { return m_factor_drop_limiter_cooldown; }
    /// The stored seconds left of that machine; 0 when none.
    float get_time_remaining_for_machine_id(const std::string& machine_id) const;

    void init() override;
    void load() override;
    void save() override;

protected:
    void on_activate(Machine* machine) override;
    void on_deactivate(Machine* machine) override;
    engine::Routine on_activate_routine(engine::Handle<Machine> machine) override;
    void start_on_machine(Machine* machine) override;
    bool ReplaysACutRun() const override { return false; }

private:
    float m_active_factor_plow_speed = 1.0f;
    float m_active_factor_drop_limiter_cooldown = 1.0f;
    std::map<std::string, float> m_machine_id_to_time_remaining;
    std::string m_save_key_machine_id_to_time_remaining;
};

#pragma once
#include <functional>
#include <map>
#include <string>

#include "rewards/boosts/BoostBase.h"

class Machine;

/// A boost that plays one sequence on the current machine each time it is triggered. Triggers that
/// arrive while a sequence runs are counted per machine and played one after another; when none is
/// left the boost deactivates and runs its one-time deactivation action. The registry finds it among
/// the boost manager's children by its type.
class InstantBoostBase : public BoostBase {
public:
    /// Plays the sequence now, or after the running ones; keeps the larger factor multiplier. Nothing
    /// without a current machine.
    void trigger(float factor_multiplier) override;
    void load() override {}
    void save() override {}
    /// Runs once at the next deactivation, then is dropped; a later call replaces it.
    void set_on_deactivate_action(std::function<void()> action) { on_deactivate_action = std::move(action); }

    bool IsActive() const { return m_is_active; }
    float CurrentFactorMultiplier() const { return m_current_factor_multiplier; }
    /// Triggers waiting for the machine of that identifier.
    int PendingBoosts(const std::string& machine_id) const;

    void OnDisable() override;

protected:
    virtual void on_activate(Machine*) {}
    virtual void on_deactivate(Machine*) {}
    /// The sequence of one trigger on the machine.
    virtual engine::Routine on_activate_routine(engine::Handle<Machine> machine) = 0;

private:
    engine::Routine RunSequences(engine::Handle<Machine> machine, std::string machine_id);
    void Deactivate(Machine* machine);

    bool m_is_active = false;
    std::map<std::string, int> m_machine_id_to_pending_boosts;
    float m_current_factor_multiplier = 1.0f;
    std::function<void()> on_deactivate_action;
    engine::Handle<Machine> m_active_machine;
    engine::RoutineHandle m_routine;
};

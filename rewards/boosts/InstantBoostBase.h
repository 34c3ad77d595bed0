#pragma once
#include <functional>
#include <map>
#include <string>

#include "rewards/boosts/BoostBase.h"

class Machine;

/// A boost that plays one sequence on the current machine each time it is triggered. Triggers that
/// arrive while a sequence runs are counted per machine and played one after another; when none is
/// left the boost deactivates and runs its one-time deactivation action. The pending counts and the
/// multiplier are saved ("{Type}.MachineIDToPendingBoosts", "{Type}.MachineIDToCurrentFactorMultiplier")
/// and wait for their machine: when a machine is set, a run on the previous one is cut off and the new
/// machine's pending runs start (once that machine is set up). A run that is cut off, by a machine
/// change or by the game ending mid-run, counts as pending again, so the rest of its reward is never
/// lost: it plays from its start when its machine is next set.
class InstantBoostBase : public BoostBase {
public:
    /// Plays the sequence now, or after the running ones; keeps the larger factor multiplier. Nothing
    /// without a current machine.
    void trigger(float factor_multiplier) override;
    /// Runs once at the next deactivation, then is dropped; a later call replaces it.
    void set_on_deactivate_action(std::function<void()> action) { on_deactivate_action = std::move(action); }

    void init() override;
    void load() override;
    void save() override;

    bool IsActive() const { return m_is_active; }
    float CurrentFactorMultiplier() const { return m_current_factor_multiplier; }
    /// Triggers waiting for the machine of that identifier.
    int PendingBoosts(const std::string& machine_id) const;
    int get_pending_boosts_for_machine_id(const std::string& machine_id) const {
        return PendingBoosts(machine_id);
    }

    void OnDisable() override;

protected:
    virtual void on_activate(Machine*) {}
    virtual void on_deactivate(Machine*) {}
    /// The sequence of one trigger on the machine.
    virtual engine::Routine on_activate_routine(engine::Handle<Machine> machine) = 0;
    /// A machine was set: cuts off a run on the previous machine and starts the new machine's pending
    /// runs, else deactivates.
    virtual void on_post_machine_set_listener(Machine* machine, std::string load_source);
    /// The machine that was set is ready: starts its next pending run, else deactivates.
    virtual void start_on_machine(Machine* machine) { try_start_pending_boost(machine); }
    /// Starts a run on the machine (also without a pending trigger).
    void activate(Machine* machine);
    /// Starts the machine's next pending run, else deactivates.
    void try_start_pending_boost(Machine* machine);
    /// Whether a cut-off run is played again from its start; false for a boost that keeps its own
    /// time left and resumes from there.
    virtual bool ReplaysACutRun() const { return true; }

private:
    engine::Routine RunSequences(engine::Handle<Machine> machine);
    engine::Routine WhenInitialized(engine::Handle<Machine> machine);
    void Deactivate(Machine* machine);

    bool m_is_active = false;
    std::map<std::string, int> m_machine_id_to_pending_boosts;
    std::string m_save_key_machine_id_to_pending_boosts;
    std::string m_save_key_machine_id_current_factor_multiplier;
    float m_current_factor_multiplier = 1.0f;
    std::function<void()> on_deactivate_action;
    engine::Handle<Machine> m_active_machine;
    engine::RoutineHandle m_routine;
};

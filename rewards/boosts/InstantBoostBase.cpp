#include "rewards/boosts/InstantBoostBase.h"

#include <algorithm>

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

void InstantBoostBase::trigger(float factor_multiplier) {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine)
        return;
    m_current_factor_multiplier = std::max(m_current_factor_multiplier, factor_multiplier);
    if (m_is_active) {
        ++m_machine_id_to_pending_boosts[machine->identifier];
        return;
    }
    m_is_active = true;
    m_active_machine = machine;
    on_activate(machine);
    m_routine = StartCoroutine(RunSequences(machine, machine->identifier));
}

int InstantBoostBase::PendingBoosts(const std::string& machine_id) const {
    auto found = m_machine_id_to_pending_boosts.find(machine_id);
    return found != m_machine_id_to_pending_boosts.end() ? found->second : 0;
}

engine::Routine InstantBoostBase::RunSequences(engine::Handle<Machine> machine, std::string machine_id) {
    while (true) {
        co_await on_activate_routine(machine);
        int& pending = m_machine_id_to_pending_boosts[machine_id];
        if (pending <= 0)
            break;
        --pending;
    }
    Deactivate(machine.get());
}

void InstantBoostBase::Deactivate(Machine* machine) {
    m_current_factor_multiplier = 1.0f;
    on_deactivate(machine);
    m_is_active = false;
    m_active_machine = nullptr;
    if (auto action = std::move(on_deactivate_action)) {
        on_deactivate_action = nullptr;
        action();
    }
}

void InstantBoostBase::OnDisable() {
    // A boost switched off mid-sequence loses its routine: it ends here, so whoever waits for its
    // deactivation is not left waiting.
    if (!m_is_active)
        return;
    StopCoroutine(m_routine);
    Deactivate(m_active_machine.get());
}

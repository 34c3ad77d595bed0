#include "rewards/boosts/InstantBoostBase.h"

#include <algorithm>

#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "rewards/boosts/MachineIdMap.h"

void InstantBoostBase::trigger(float factor_multiplier) {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine)
        return;
    m_current_factor_multiplier = std::max(m_current_factor_multiplier, factor_multiplier);
    if (m_is_active) {
        ++m_machine_id_to_pending_boosts[machine->identifier];
        return;
    }
    activate(machine);
}

void InstantBoostBase::init() {
    BoostBase::init();
    const std::string name(BoostTypeName(m_type));
    m_save_key_machine_id_to_pending_boosts = name + ".MachineIDToPendingBoosts";
    m_save_key_machine_id_current_factor_multiplier = name + ".MachineIDToCurrentFactorMultiplier";
    // Owned by this boost: the listener goes with it.
    MachineManager::onPostMachineSetEvent.Add(this, [this](Machine* machine, std::string source) {
        on_post_machine_set_listener(machine, source);
    });
}

void InstantBoostBase::load() {
    const SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    if (!record)
        return;
    m_machine_id_to_pending_boosts =
        MachineIdMap::ParseInts(record->get_string(m_save_key_machine_id_to_pending_boosts, ""));
    m_current_factor_multiplier = record->get_float(m_save_key_machine_id_current_factor_multiplier, 1.0f);
}

void InstantBoostBase::save() {
    SavedDataManager::PlayerSave* record = SavedDataManager::playerSave();
    if (!record)
        return;
    // The run in progress is saved as pending: a game that ends mid-run plays it again on the next start.
    std::map<std::string, int> pending = m_machine_id_to_pending_boosts;
    if (m_is_active && m_active_machine && ReplaysACutRun())
        ++pending[m_active_machine->identifier];
    record->set_string(m_save_key_machine_id_to_pending_boosts, MachineIdMap::FormatInts(pending));
    record->set_float(m_save_key_machine_id_current_factor_multiplier, m_current_factor_multiplier);
}

int InstantBoostBase::PendingBoosts(const std::string& machine_id) const {
    auto found = m_machine_id_to_pending_boosts.find(machine_id);
    return found != m_machine_id_to_pending_boosts.end() ? found->second : 0;
}

void InstantBoostBase::activate(Machine* machine) {
    m_is_active = true;
    m_active_machine = machine;
    on_activate(machine);
    m_routine = StartCoroutine(RunSequences(machine));
}

void InstantBoostBase::try_start_pending_boost(Machine* machine) {
    int* pending = machine ? &m_machine_id_to_pending_boosts[machine->identifier] : nullptr;
    if (pending && *pending > 0) {
        --*pending;
        activate(machine);
        return;
    }
    // Also when nothing ran: whoever waits for this boost is answered.
    Deactivate(machine);
}

engine::Routine InstantBoostBase::RunSequences(engine::Handle<Machine> machine) {
    co_await on_activate_routine(machine);
    try_start_pending_boost(machine.get());
}

engine::Routine InstantBoostBase::WhenInitialized(engine::Handle<Machine> machine) {
    while (machine && !machine->IsInitialized())
        co_await engine::NextFrame{};
    if (machine)
        start_on_machine(machine.get());
}

void InstantBoostBase::on_post_machine_set_listener(Machine* machine, std::string /*load_source*/) {
    // A run on the previous machine is cut off; it goes back to that machine's pending count.
    StopAllCoroutines();
    if (m_is_active) {
        if (m_active_machine && ReplaysACutRun())
            ++m_machine_id_to_pending_boosts[m_active_machine->identifier];
        m_is_active = false;
        on_deactivate(m_active_machine.get());
        m_active_machine = nullptr;
    }
    if (!machine)
        return;
    // The machine-set event may come before the machine's own set-up has run: wait for it.
    if (!machine->IsInitialized()) {
        m_routine = StartCoroutine(WhenInitialized(machine));
        return;
    }
    start_on_machine(machine);
}

void InstantBoostBase::Deactivate(Machine* machine) {
    m_is_active = false;
    m_current_factor_multiplier = 1.0f;
    on_deactivate(machine);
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

/*
 * Runs a timed speed-up whose remaining seconds are kept per machine, so it can continue after a
 * cut. Activation sets the factors on the drop limiter and the plow, the routine counts the time
 * down, and deactivation puts both factors back to 1. The time map is the shared state: the
 * routine writes it as it runs, save() stores it, and start_on_machine() reads it to choose
 * between resuming and the base's pending runs.
 */
#include "rewards/boosts/InstantBoostSpeedQuarro.h"

#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "machine/core/Machine.h"
#include "machine/drop/CoinDropLimiter.h"
#include "machine/plow/Plow.h"
#include "rewards/boosts/MachineIdMap.h"

float InstantBoostSpeedQuarro::get_time_remaining_for_machine_id(const std::string& machine_id) const {
    const auto found = m_machine_id_to_time_remaining.find(machine_id);
    return found != m_machine_id_to_time_remaining.end() ? found->second : 0.0f;
}

void InstantBoostSpeedQuarro::init() {
    InstantBoostBase::init();
    // The key must exist before load() or save() uses it.
    m_save_key_machine_id_to_time_remaining =
        std::string(BoostTypeName(m_type)) + ".MachineIDToTimeRemaining";
}

void InstantBoostSpeedQuarro::load() {
    InstantBoostBase::load();
    if (const SavedDataManager::PlayerSave* record = SavedDataManager::playerSave())
        m_machine_id_to_time_remaining =
            MachineIdMap::ParseFloats(record->get_string(m_save_key_machine_id_to_time_remaining, ""));
}

void InstantBoostSpeedQuarro::save() {
    InstantBoostBase::save();
    if (SavedDataManager::PlayerSave* record = SavedDataManager::playerSave())
        record->set_string(m_save_key_machine_id_to_time_remaining,
                           MachineIdMap::FormatFloats(m_machine_id_to_time_remaining));
}

void InstantBoostSpeedQuarro::on_activate(Machine* machine) {
    // Fixed for the run: 2.0 with a multiplier of 1.5 gives 3.0, and a larger trigger arriving
    // later takes effect at the next activation.
    m_active_factor_plow_speed = m_factor_plow_speed * CurrentFactorMultiplier();
    m_active_factor_drop_limiter_cooldown = m_factor_drop_limiter_cooldown * CurrentFactorMultiplier();
    if (CoinDropLimiter* limiter = CoinDropLimiter::Instance())
        limiter->set_CooldownFactor(m_active_factor_drop_limiter_cooldown);
    if (Plow* plow = machine ? machine->Plow() : nullptr) {
        plow->set_SpeedBoostFactor(m_active_factor_plow_speed);
        plow->SetSpeedQuarroEffectState(true);
    }
}

void InstantBoostSpeedQuarro::on_deactivate(Machine* machine) {
    m_active_factor_plow_speed = 1.0f;
    m_active_factor_drop_limiter_cooldown = 1.0f;
    if (CoinDropLimiter* limiter = CoinDropLimiter::Instance())
        limiter->set_CooldownFactor(1.0f);
    if (Plow* plow = machine ? machine->Plow() : nullptr) {
        plow->set_SpeedBoostFactor(1.0f);
        plow->SetSpeedQuarroEffectState(false);
    }
}

engine::Routine InstantBoostSpeedQuarro::on_activate_routine(engine::Handle<Machine> machine) {
    if (!machine)
        co_return;
    // Copied, so the map can still be written if the machine goes away during a wait.
    const std::string id = machine->identifier;
    float left = get_time_remaining_for_machine_id(id);
    // Zero means no run is left over, so a full duration starts; a positive rest is continued.
    if (left <= 0.0f)
        left = m_duration_in_seconds;
    // Stored at once, so a save before the first step already holds the run.
    m_machine_id_to_time_remaining[id] = left;
    while (left > 0.0f) {
        const float started = engine::Time::time();
        co_await engine::WaitForSeconds{UPDATE_TIMER_WAIT};
        if (machine && !machine->IsPaused()) {
            // Subtracts the measured time, since a wait can overrun its 0.5 s: 20 less 0.52 leaves
            // 19.48.
            left -= engine::Time::time() - started;
            m_machine_id_to_time_remaining[id] = left > 0.0f ? left : 0.0f;
        }
    }
    m_machine_id_to_time_remaining[id] = 0.0f;
}

void InstantBoostSpeedQuarro::start_on_machine(Machine* machine) {
    // A run with time left on this machine resumes without using a pending trigger.
    if (machine && get_time_remaining_for_machine_id(machine->identifier) > 0.0f) {
        // A run cut with 7.5 s left plays those first; the routine's end then starts the pending
        // ones, each with the full duration.
        activate(machine);
        return;
    }
    InstantBoostBase::start_on_machine(machine);
}

#include "machine/effects/ItemBurst.h"

#include "app/framework/routines/RoutineManager.h"
#include "machine/core/MachineManager.h"
#include "machine/effects/EffectsMachine.h"

ItemBurst::~ItemBurst() {
    if (m_is_initialized)
        MachineManager::onMachineCloseEvent.Remove(this, &ItemBurst::on_machine_close_listener);
    // The runs resume into this object and into their effects: none may outlive them.
    m_routine_queue.stop_all(this);
    m_running.stop_all(this);
}

void ItemBurst::init() {
    if (m_is_initialized)
        return;
    MachineManager::onMachineCloseEvent.Add(this, &ItemBurst::on_machine_close_listener);
    m_is_initialized = true;
}

void ItemBurst::apply(IItemBurstEffect& effect) {
    if (!EffectsMachine())
        return;
    const std::string name = effect.EffectName() + std::to_string(++m_routine_counter);
    m_routine_queue.push(name);
    m_running.push(name);
    RoutineManager* routines = RoutineManager::Instance();
    if (!routines || !routines->start_routine(this, name, internal_burst_spawn_routine(&effect, name))) {
        m_routine_queue.remove(name);
        m_running.remove(name);
    }
}

engine::Routine ItemBurst::internal_burst_spawn_routine(IItemBurstEffect* effect, std::string name) {
    // The name leaves the queue before the effect runs, so nothing stops a started burst.
    m_routine_queue.remove(name);
    co_await effect->burst_spawn_routine();
    m_running.remove(name);
}

void ItemBurst::on_machine_close_listener() {
    m_routine_queue.stop_all(this);
}

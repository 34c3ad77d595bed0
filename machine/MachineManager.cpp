/*
 * Creates machines as child objects and tracks the current one.
 */
#include "machine/MachineManager.h"

#include "machine/Machine.h"

Machine* MachineManager::CurrentMachine() {
    MachineManager* self = Instance();
    return self ? self->m_current_machine.get() : nullptr;
}

void MachineManager::LoadMachine(const std::string& name, const std::string& load_source) {
    engine::GameObject* object = gameObject()->CreateChild(name);
    Machine* machine = object->AddComponent<Machine>();
    // Set before the event, so listeners that ask for `CurrentMachine()` get the new machine.
    m_current_machine = machine;
    onPostMachineSetEvent.Raise(machine, load_source);
}

#include "machine/core/CurrentMachineIdentifier.h"

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

std::string CurrentMachineIdentifier() {
    // Empty (not the manager's "Unloaded") while no machine is current, so nothing is saved under it.
    const Machine* machine = MachineManager::CurrentMachine();
    return machine ? machine->Identifier() : std::string();
}

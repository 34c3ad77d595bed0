#include "machine/CurrentMachineIdentifier.h"

#include "machine/Machine.h"
#include "machine/MachineManager.h"

std::string CurrentMachineIdentifier() {
    // The machine's object carries the name it was loaded by.
    const Machine* machine = MachineManager::CurrentMachine();
    return machine ? machine->object_name() : std::string();
}

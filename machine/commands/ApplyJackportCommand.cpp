/*
 * Adds the current machine's effect once the boost has started; without a machine the boost runs
 * alone.
 */
#include "machine/commands/ApplyJackportCommand.h"

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

void ApplyJackportCommand::OnBoostStarted() {
    if (Machine* machine = MachineManager::CurrentMachine())
        machine->ShowJackportEffect();
}

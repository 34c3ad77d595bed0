#include "rewards/delivery/RewardBoxManager.h"

#include <stdexcept>

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

void RewardBoxManager::AttemptToInitialize() {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine)
        throw std::logic_error("RewardBoxManager needs a current machine");
    m_state = 0;
    m_spawn_point = machine->RewardBoxPosition();
}

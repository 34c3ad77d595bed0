#pragma once
#include "machine/core/MachineManager.h"

class Machine;

/// The machine that coin effects spawn into: the current machine while it is open. A closed machine
/// stays current until the next load, but nothing may be spawned onto its cleared field, so effects
/// that outlive a close (an unnamed routine, a late reward) find no machine here.
inline Machine* EffectsMachine() {
    return MachineManager::IsMachineLoaded() ? MachineManager::CurrentMachine() : nullptr;
}

#pragma once
#include <string>

/// The identifier of the current machine ("Tolvane"), which keys its field save and its per-machine
/// item names; empty while no machine is current.
std::string CurrentMachineIdentifier();

#pragma once
#include <optional>
#include <string_view>

/// Identifiers of the machines the registry can hold; a machine's identifier is one value's name.
enum class MachineNames {
    Invalid = -1,
    Tolvane = 0,
    Merrisk = 1,
    Quillet = 2,
    Gloamer = 3,
    Corsivan = 4,
};

/// The value whose name is `name` exactly ("Tolvane" gives Tolvane), or none for any other text.
std::optional<MachineNames> MachineNamesFromName(std::string_view name);

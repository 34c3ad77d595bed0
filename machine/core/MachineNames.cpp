/*
 * Maps a machine's name to its enum value by scanning a small constant table in order, comparing
 * case-sensitively.
 */
#include "machine/core/MachineNames.h"

#include <array>
#include <utility>

std::optional<MachineNames> MachineNamesFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, MachineNames>, 6> kNames{{
        {"Invalid", MachineNames::Invalid},
        {"Tolvane", MachineNames::Tolvane},
        {"Merrisk", MachineNames::Merrisk},
        {"Quillet", MachineNames::Quillet},
        {"Gloamer", MachineNames::Gloamer},
        {"Corsivan", MachineNames::Corsivan},
    }};
    for (const auto& [text, value] : kNames)
        if (text == name)
            return value;
    // The text "Invalid" does not end here: it matches a table entry and gives a filled optional.
    return std::nullopt;
}

/*
 * Reading a type that was never set gives 0 and adds no entry.
 */
#include "data/PlayerStats.h"

int PlayerStats::GetAmount(PlayerResourceType type) {
    auto it = s_amounts.find(type);
    return it == s_amounts.end() ? 0 : it->second;
}

void PlayerStats::SetAmount(PlayerResourceType type, int amount) {
    s_amounts[type] = amount;
}

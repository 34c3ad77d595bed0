/*
 * Keeps one process-wide amount per resource type in a static map, so reads and writes need no
 * instance and ResetStatics empties it for everyone.
 */
#pragma once
#include <map>

#include "app/Module.h"
#include "data/PlayerResourceType.h"

/// The wallet of every counted player resource.
class PlayerStats : public Module<PlayerStats> {
    DECLARE_COMPONENT(PlayerStats)
public:
    static int GetAmount(PlayerResourceType type);
    static void SetAmount(PlayerResourceType type, int amount);
    static void ResetStatics() { s_amounts.clear(); }

private:
    static inline std::map<PlayerResourceType, int> s_amounts;
};

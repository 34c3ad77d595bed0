#pragma once
// Pins one upgrade value for a test on the booted game; every other upgrade keeps the value the
// player's levels and the shipped tables give it, so a test states only the number it depends on.
#include <cstddef>

#include "data/progression/Progression.h"

namespace test_support {

inline void OverrideUpgrade(UpgradeType type, float value) {
    Progression* progression = Progression::Instance();
    if (!progression)
        return;
    if (!progression->enableUpgradeDebug) {
        for (size_t i = 0; i < progression->upgradeDebugValues.size(); ++i)
            progression->upgradeDebugValues[i] =
                progression->GetUpgradePropertyByType(static_cast<UpgradeType>(i));
        progression->enableUpgradeDebug = true;
    }
    // Only the types the debug table holds can be pinned; at() refuses the others loudly.
    progression->upgradeDebugValues.at(static_cast<size_t>(type)) = value;
}

}  // namespace test_support

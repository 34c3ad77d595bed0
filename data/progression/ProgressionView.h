#pragma once
#include "data/rows/UpgradeType.h"

/// What configuration rows read of the player's progression when they derive a value: the current value
/// of an upgradeable quantity, the player's level and the stored VIP level. The progression module
/// implements it; tests supply their own.
class ProgressionView {
public:
    virtual ~ProgressionView() = default;
    virtual float GetUpgradePropertyByType(UpgradeType type) const = 0;
    virtual int CurrentLevel() const = 0;
    virtual int VipLevel() const = 0;
};

#pragma once
#include "engine/core/Core.h"

/// One kind of burst run by `ItemBurst`: a routine that changes items on the field one by one.
class IItemBurstEffect {
public:
    virtual ~IItemBurstEffect() = default;
    /// The effect's steps, run to their end.
    virtual engine::Routine burst_spawn_routine() = 0;
    /// The effect's class name; a run is named after it followed by the run counter.
    virtual const char* EffectName() const = 0;
};

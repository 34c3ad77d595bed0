#pragma once
// Minimal version; replaced by the full class.
#include "app/Module.h"

/// Pools of scene objects keyed by template.
class SpawnPoolManager : public Module<SpawnPoolManager> {
    DECLARE_COMPONENT(SpawnPoolManager)
};

#pragma once
#include "app/modules/Module.h"

/// Chests.
class ChestManager : public Module<ChestManager> {
    DECLARE_COMPONENT(ChestManager)
public:
protected:
    void AttemptToInitialize() override {}
};

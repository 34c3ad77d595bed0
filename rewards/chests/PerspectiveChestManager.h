#pragma once
#include "app/modules/Module.h"

/// The 3D chest display.
class PerspectiveChestManager : public Module<PerspectiveChestManager> {
    DECLARE_COMPONENT(PerspectiveChestManager)
public:
protected:
    void AttemptToInitialize() override {}
};

#pragma once
#include "app/modules/Module.h"

/// Reward fly-offs.
class FlyoffManager : public Module<FlyoffManager> {
    DECLARE_COMPONENT(FlyoffManager)
public:
protected:
    void AttemptToInitialize() override {}
};

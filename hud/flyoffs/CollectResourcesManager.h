#pragma once
#include "app/modules/Module.h"

/// Fly-off animations of collected resources.
class CollectResourcesManager : public Module<CollectResourcesManager> {
    DECLARE_COMPONENT(CollectResourcesManager)
public:
protected:
    void AttemptToInitialize() override {}
};

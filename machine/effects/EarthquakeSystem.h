#pragma once
#include "app/modules/Module.h"

/// The quake a landing giant coin starts.
class EarthquakeSystem : public Module<EarthquakeSystem> {
    DECLARE_COMPONENT(EarthquakeSystem)
public:
    bool IsEarthquakeInProgress() const { return false; }

protected:
    void AttemptToInitialize() override {}
};

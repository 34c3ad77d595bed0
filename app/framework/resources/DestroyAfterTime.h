#pragma once
#include "engine/core/Core.h"

/// Destroys or despawns its object a set time (scaled seconds) after it first runs.
class DestroyAfterTime : public engine::Component {
    DECLARE_COMPONENT(DestroyAfterTime)

public:
    static constexpr float TimeToWaitForNextOffCameraSpawnAttempt = 2.5f;

    float TimeBeforeDestroy = 0.0f;
    bool dontAttemptToDespawn = false;
    bool onlyDestroyIfOffCamera = false;

    void Start() override;
    /// Destroys the object, or despawns it into its pool.
    void DestroyOrDespawn();

    /// Waits `TimeBeforeDestroy`, then destroys or despawns the timer's object while the timer exists;
    /// with `onlyDestroyIfOffCamera` it tries again every 2.5 s while the object stays out.
    static engine::Routine DestroyAfterSeconds(engine::Handle<DestroyAfterTime> timer);
};

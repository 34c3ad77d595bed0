#pragma once
#include <array>

#include "app/modules/Module.h"
#include "engine/core/Core.h"
#include "machine/effects/CameraJolt.h"

class ItemCollectable;

/// The quake a landing giant coin starts: every item on the field gets an upward kick with a small
/// push toward the front edge, the items further back first and those near the front later, as if
/// the blow travelled through the board; the camera jolts for four frames. One second after the jolt
/// the after-quake coins are requested. Quakes overlap freely; the quake counts as in progress until
/// the last running one has ended.
class EarthquakeSystem : public Module<EarthquakeSystem> {
    DECLARE_COMPONENT(EarthquakeSystem)
public:
    static constexpr float MIN_Z_FOR_QUAKE = -2.1f;
    static constexpr float MAX_Z_FOR_QUAKE = 0.3f;
    /// Seconds of delay per unit of z in front of `MAX_Z_FOR_QUAKE`.
    static constexpr float EARTHQUAKE_CONVERT_Z_DISTANCE_TO_DELAY = 0.15f;
    static constexpr float EARTHQUAKE_PAUSE_BEFORE_COIN_SPAWN = 1.0f;
    /// Velocity change of one kick, before the `MegaCoinHitPower` upgrade.
    static constexpr engine::Vector3 EARTHQUAKE_VELOCITY{0.0f, 0.18f, -0.08f};
    /// Local Euler turns of the camera, one per frame.
    static constexpr std::array<engine::Vector3, 4> EARTHQUAKE_CAMERA_SHAKE_STAGES{{
        {1.0f, 1.0f, 0.0f},
        {-2.0f, 0.0f, 0.0f},
        {2.0f, -2.0f, 0.0f},
        {-2.0f, 0.0f, 0.0f},
    }};

    /// The camera the quake turns (set by the scene).
    engine::Handle<engine::Transform> m_camera_to_shake;

    /// True from the start of a quake until the last running quake has requested its after-quake coins.
    bool IsEarthquakeInProgress() const { return m_quakes_in_progress > 0; }
    /// Whether the registered system runs a quake.
    static bool InProgress() {
        const EarthquakeSystem* system = Instance();
        return system && system->IsEarthquakeInProgress();
    }
    /// Starts a quake: a kick for every item on the field and the camera jolt.
    void do_earthquake_effect();
    /// The delay before an item at world z is kicked; negative means the next frame.
    static float KickDelay(float z) { return (MAX_Z_FOR_QUAKE - z) * EARTHQUAKE_CONVERT_Z_DISTANCE_TO_DELAY; }
    /// The velocity change of one kick: `EARTHQUAKE_VELOCITY` times max(1, `MegaCoinHitPower`).
    static engine::Vector3 KickVelocity();

    /// The camera's angles at rest, to which every jolt returns it.
    const engine::Vector3& CameraRestAngles() const { return m_camera.RestAngles(); }

    void OnDisable() override;

protected:
    void AttemptToInitialize() override;

private:
    engine::Routine kick_routine(engine::Handle<engine::GameObject> item);
    engine::Routine camera_routine();
    static void Vibrate();

    CameraJolt m_camera;
    int m_quakes_in_progress = 0;
};

#pragma once
#include "engine/core/Core.h"

/// Turns a camera away from its rest pose for a few frames and puts it back. The quake and the shake
/// each keep one; the rest angles are taken once, when the owner is set up, so however jolts overlap,
/// the camera always ends where the scene placed it. Running jolts are counted, so the last one to
/// end is the one that restores the rest pose for good.
class CameraJolt {
public:
    /// Remembers `camera` and its local Euler angles as the rest pose; null leaves the jolt inert.
    void Capture(engine::Transform* camera);
    /// A jolt begins: the camera is at rest or already turned by another one.
    void Begin() { ++m_running; }
    /// Turns the camera by `euler_degrees` in its own space.
    void Turn(const engine::Vector3& euler_degrees) const;
    /// Puts the camera back to its rest angles.
    void Rest() const;
    /// A jolt ends; the camera returns to rest. Safe to call more often than `Begin`.
    void End();
    /// Ends every running jolt at once (the owner is switched off).
    void Abort();

    bool IsRunning() const { return m_running > 0; }
    const engine::Vector3& RestAngles() const { return m_rest_angles; }
    engine::Transform* Camera() const { return m_camera.get(); }

private:
    engine::Handle<engine::Transform> m_camera;
    engine::Vector3 m_rest_angles;
    int m_running = 0;
};

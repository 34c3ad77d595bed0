/*
 * Holds one camera's rest angles and a count of running jolts; turns add up on the camera until a
 * rest writes the captured angles back.
 */
#include "machine/effects/CameraJolt.h"

void CameraJolt::Capture(engine::Transform* camera) {
    m_camera = camera;
    m_rest_angles = camera ? camera->localEulerAngles() : engine::Vector3::zero();
}

void CameraJolt::Turn(const engine::Vector3& euler_degrees) const {
    if (engine::Transform* camera = m_camera.get())
        camera->Rotate(euler_degrees, false);
}

void CameraJolt::Rest() const {
    if (engine::Transform* camera = m_camera.get())
        camera->set_localEulerAngles(m_rest_angles);
}

void CameraJolt::End() {
    if (m_running > 0)
        --m_running;
    Rest();
}

void CameraJolt::Abort() {
    // With no jolt running, the camera's angles are left untouched.
    if (m_running == 0)
        return;
    m_running = 0;
    Rest();
}

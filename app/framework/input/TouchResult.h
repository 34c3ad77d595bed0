/*
 * Carries one touch from InputManager to its listeners. The manager first fills in index, phase
 * and screen position, and its raycast adds camera, point and object only when something is hit.
 */
#pragma once
#include "app/framework/input/TouchPhase.h"
#include "engine/core/Core.h"

namespace engine {
class Camera;
}

/// One touch of a frame: its phase, screen position and what the winning raycast hit.
class TouchResult {
public:
    // Going through reset() gives a new result and a cleared one the same values.
    TouchResult() { reset(); }

    // Null when no camera's ray hit anything.
    engine::GameObject* TouchedObject() const { return m_touched_object.get(); }
    void set_TouchedObject(engine::GameObject* object) { m_touched_object = object; }
    // Also zero when nothing was hit, so test TouchedObject() before using it.
    const engine::Vector3& RaycastIntersectionPosition() const { return m_raycast_intersection_position; }
    void set_RaycastIntersectionPosition(const engine::Vector3& p) { m_raycast_intersection_position = p; }
    engine::Camera* RaycastCamera() const { return m_raycast_camera.get(); }
    void set_RaycastCamera(engine::Camera* camera) { m_raycast_camera = camera; }
    const engine::Vector2& ScreenTouchPosition() const { return m_screen_touch_position; }
    void set_ScreenTouchPosition(const engine::Vector2& p) { m_screen_touch_position = p; }
    TouchPhase Phase() const { return m_phase; }
    void set_Phase(TouchPhase phase) { m_phase = phase; }
    // Stays -1 until the manager numbers the touch by its place in the list.
    int TouchIndex() const { return m_touch_index; }
    void set_TouchIndex(int index) { m_touch_index = index; }

    void reset();

private:
    engine::Handle<engine::GameObject> m_touched_object;
    engine::Vector3 m_raycast_intersection_position;
    engine::Handle<engine::Camera> m_raycast_camera;
    engine::Vector2 m_screen_touch_position;
    TouchPhase m_phase = TouchPhase::Stationary;
    int m_touch_index = -1;
};

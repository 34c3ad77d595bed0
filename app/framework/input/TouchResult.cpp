/*
 * Puts a touch result back to its starting state: nothing hit, positions at zero and index -1.
 */
#include "app/framework/input/TouchResult.h"

#include "engine/render/Camera.h"

void TouchResult::reset() {
    m_touched_object.reset();
    m_raycast_intersection_position = engine::Vector3::zero();
    m_raycast_camera.reset();
    m_screen_touch_position = engine::Vector2::zero();
    m_phase = TouchPhase::Stationary;
    m_touch_index = -1;
}

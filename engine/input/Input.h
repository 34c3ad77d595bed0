#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

/// Static facade over the current engine's InputSystem. Without one there are no touches and no keys.
class Input {
public:
    static int touchCount();
    /// The touch at `index` of this frame (a default touch, logged, when out of range).
    static Touch GetTouch(int index);
    static std::vector<Touch> touches();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vector2 mousePosition();
    /// Adds a touch to the next frame only.
    static void SimulateTouch(int finger_id, TouchPhase phase, Vector2 screen_px);
    /// The desktop has no accelerometer: always zero.
    static Vector3 acceleration() { return Vector3::zero(); }
    /// The desktop cannot vibrate: does nothing.
    static void Vibrate() {}
};

}  // namespace engine

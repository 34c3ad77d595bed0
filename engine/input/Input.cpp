/*
 * Forwards each static call to the InputSystem active at that moment, looked up afresh every time,
 * and falls back to zero, false, an empty list or doing nothing when there is none.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

int Input::touchCount() {
    InputSystem* s = InputSystem::Active();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputSystem* s = InputSystem::Active();
    // Without a system even index 0 is refused. With two touches, 0 and 1 pass while -1 and 2 log
    // an error, so a loop bounded by touchCount() stays clear of it.
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        Log::Error("Input::GetTouch: index " + std::to_string(index) + " is out of bounds");
        return {};
    }
    return s->touches()[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
    InputSystem* s = InputSystem::Active();
    return s ? s->touches() : std::vector<Touch>{};
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = InputSystem::Active();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = InputSystem::Active();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = InputSystem::Active();
    return s && s->GetKeyUp(key);
}

Vector2 Input::mousePosition() {
    InputSystem* s = InputSystem::Active();
    return s ? s->mousePosition() : Vector2::zero();
}

void Input::SimulateTouch(int finger_id, TouchPhase phase, Vector2 screen_px) {
    if (InputSystem* s = InputSystem::Active())
        s->SimulateTouch(finger_id, phase, screen_px);
}

}  // namespace engine

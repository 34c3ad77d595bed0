/*
 * Queues pointer and key events as they arrive and turns them into one snapshot per frame in
 * BeginFrame, which the getters read until the next one. Pointer events go through
 * ApplyPointerEvent, which updates the fingers or holds an event back; key events update the held,
 * down and up tables. Pick stands apart from that state and searches the cameras for an object
 * under a screen point.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"

namespace engine {

InputSystem::InputSystem() = default;

InputSystem* InputSystem::Active() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::OnPointerDown(int id, Vector2 screen_px) {
    m_pointer_events.push_back({EventKind::Down, id, screen_px});
}

void InputSystem::OnPointerMove(int id, Vector2 screen_px) {
    m_pointer_events.push_back({EventKind::Move, id, screen_px});
}

void InputSystem::OnPointerUp(int id, Vector2 screen_px) {
    m_pointer_events.push_back({EventKind::Up, id, screen_px});
}

void InputSystem::OnPointerCancel(int id) {
    m_pointer_events.push_back({EventKind::Cancel, id, {}});
}

// A key's number indexes the state arrays directly, so None and numbers from kKeyCodeCount up are
// refused here.
bool InputSystem::ValidKey(KeyCode key) {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCodeCount;
}

void InputSystem::OnKey(KeyCode key, bool down) {
    if (ValidKey(key))
        m_key_events.push_back({key, down});
}

void InputSystem::SimulateTouch(int finger_id, TouchPhase phase, Vector2 screen_px) {
    Touch touch;
    touch.fingerId = finger_id;
    touch.phase = phase;
    touch.position = screen_px;
    m_simulated.push_back(touch);
}

// The result points into m_fingers, so it holds only until a finger is added or removed.
InputSystem::Finger* InputSystem::FindFinger(int id) {
    for (Finger& f : m_fingers)
        if (f.touch.fingerId == id)
            return &f;
    return nullptr;
}

// Answers false when the event must wait for another frame and true when it is used up, which
// includes events that have no effect.
bool InputSystem::ApplyPointerEvent(const PointerEvent& event) {
    Finger* finger = FindFinger(event.id);
    // Take Down, Move and Up queued together for a new finger: Down gives Began and fixes the
    // phase, so the other two wait; next frame Move adds its distance and Up gives Ended. Later
    // events of the finger wait as well, which keeps their order.
    if (finger && finger->phase_fixed)
        return false;  // keep it for the next frame
    switch (event.kind) {
        case EventKind::Down:
            if (finger)
                return true;  // already down: a repeated press changes nothing
            m_fingers.push_back({});
            m_fingers.back().touch.fingerId = event.id;
            m_fingers.back().touch.position = event.position;
            m_fingers.back().touch.phase = TouchPhase::Began;
            m_fingers.back().phase_fixed = true;
            break;
        case EventKind::Move:
            if (!finger)
                return true;
            // Summed because several moves can land in one frame: x going 10, 14, 20 gives 4 + 6 =
            // 10.
            finger->touch.deltaPosition += event.position - finger->touch.position;
            finger->touch.position = event.position;
            break;
        case EventKind::Up:
        case EventKind::Cancel:
            if (!finger)
                return true;
            if (event.kind == EventKind::Up) {
                finger->touch.deltaPosition += event.position - finger->touch.position;
                finger->touch.position = event.position;
            }
            finger->touch.phase = event.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            // Also makes a new press of the same id wait until the next BeginFrame has erased this
            // finger.
            finger->phase_fixed = true;
            break;
    }
    if (event.id == 0)
        m_mouse_position = event.position;
    return true;
}

// Ended fingers must go and fixed phases be released before the queue is replayed, or waiting
// events would stay blocked; the touch list is built after that.
void InputSystem::BeginFrame() {
    // Fingers that ended last frame are gone; the others start as stationary.
    m_fingers.erase(std::remove_if(m_fingers.begin(), m_fingers.end(),
                                   [](const Finger& f) {
                                       return f.touch.phase == TouchPhase::Ended ||
                                              f.touch.phase == TouchPhase::Canceled;
                                   }),
                    m_fingers.end());
    for (Finger& f : m_fingers) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = Vector2::zero();
        f.phase_fixed = false;
    }
    std::vector<PointerEvent> waiting;
    for (const PointerEvent& event : m_pointer_events)
        if (!ApplyPointerEvent(event))
            waiting.push_back(event);
    // Held-back events stay in arrival order, ahead of those queued later.
    m_pointer_events = std::move(waiting);
    const float dt = Time::unscaledDeltaTime();
    m_frame_touches.clear();
    for (Finger& f : m_fingers) {
        // Moves that cancel out within the frame leave the finger Stationary.
        if (f.touch.phase == TouchPhase::Stationary && f.touch.deltaPosition != Vector2::zero())
            f.touch.phase = TouchPhase::Moved;
        f.touch.deltaTime = dt;
        m_frame_touches.push_back(f.touch);
    }
    // These never enter m_fingers, so a simulated drag needs a call for each frame.
    for (Touch& t : m_simulated) {
        t.deltaTime = dt;
        m_frame_touches.push_back(t);
    }
    m_simulated.clear();

    m_down.fill(false);
    m_up.fill(false);
    for (const KeyEvent& e : m_key_events) {
        const auto k = static_cast<size_t>(e.key);
        // Only a change of state counts, so a repeated press doesn't set down again. A press and
        // release in one batch set both down and up and leave the key not held.
        if (e.down && !m_held[k]) {
            m_held[k] = true;
            m_down[k] = true;
        } else if (!e.down && m_held[k]) {
            m_held[k] = false;
            m_up[k] = true;
        }
    }
    m_key_events.clear();
}

bool InputSystem::GetKey(KeyCode key) const {
    return ValidKey(key) && m_held[static_cast<size_t>(key)];
}

bool InputSystem::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && m_down[static_cast<size_t>(key)];
}

bool InputSystem::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && m_up[static_cast<size_t>(key)];
}

Camera* InputSystem::Pick(Vector2 screen_px, CameraPickHit& hit, uint32_t ignored_layers,
                          float max_distance) const {
    PhysicsSystem* physics = PhysicsSystem::Active();
    Camera* winner = nullptr;
    float best_depth = std::numeric_limits<float>::lowest();
    for (Camera* camera : Camera::allCameras()) {
        // Skipped before casting when it can't beat the winner so far. If depths 0, 5, 5 would all
        // hit, the first two win in turn and the third isn't cast.
        if (!camera || (winner && camera->depth <= best_depth))
            continue;
        CameraPickHit found;
        bool got = false;
        // Works without a physics system, and receives neither `ignored_layers` nor
        // `max_distance`.
        if (camera->custom_pick) {
            got = camera->custom_pick(screen_px, found);
        } else if (physics) {
            const Ray ray = camera->ScreenPointToRay(screen_px);
            RaycastHit ray_hit;
            got = physics->Raycast(ray.origin, ray.direction, ray_hit, max_distance,
                                   camera->cullingMask & ~ignored_layers, true);
            if (got) {
                found.object = ray_hit.collider->gameObject();
                found.point = ray_hit.point;
                found.distance = ray_hit.distance;
            }
        }
        if (got) {
            winner = camera;
            best_depth = camera->depth;
            // Written only on a hit, so the caller's `hit` keeps its value when the answer is
            // null.
            hit = found;
        }
    }
    return winner;
}

}  // namespace engine

/*
 * Collects a frame's touches into `list`, finds what each one hit and raises the result event.
 * LateUpdate and simulate_touch both enter through process_touches, which runs one delivery and
 * then any touches that listeners simulated meanwhile. Within a delivery the input layers are
 * asked before the raycasts, and the listeners come last. The stored frame number keeps real
 * touches from being delivered twice, and `m_delivering` protects the list while listeners read
 * it.
 */
#include "app/framework/input/InputManager.h"

#include <algorithm>
#include <limits>

#include "app/framework/input/InputBackend.h"
#include "engine/render/Camera.h"

// Tries the stored instance, then the scene object of that name, and creates whatever is missing.
// Null means that no engine is running.
InputManager* InputManager::Instance() {
    if (InputManager* current = s_instance.get())
        return current;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return nullptr;
    engine::GameObject* object = engine->scene().Find(INPUT_MANAGER_NAME);
    if (!object)
        object = engine->scene().CreateGameObject(INPUT_MANAGER_NAME);
    InputManager* manager = object->GetComponent<InputManager>();
    if (!manager)
        manager = object->AddComponent<InputManager>();
    s_instance = manager;
    return manager;
}

void InputManager::Awake() {
    list.clear();
    // A second manager does not displace the one already registered.
    if (!s_instance)
        s_instance = this;
}

uint32_t InputManager::IgnoredLayerMask() const {
    uint32_t mask = 1u << IGNORE_RAYCAST_LAYER;
    // The modulo keeps the shift below 32, as a larger one is undefined for a 32-bit value. Layer
    // 5 gives bits 2 and 5, so 4 + 32 = 36; layer 33 wraps to bit 1.
    for (int layer : m_layers_to_ignore)
        mask |= 1u << (static_cast<unsigned>(layer) % 32u);
    return mask;
}

void InputManager::OnDestroy() {
    // Destroying a duplicate must leave the registered manager in place.
    if (s_instance.get() == this)
        s_instance.reset();
}

engine::ListenerKey InputManager::add_OnTouchResultEvent(const engine::Object* owner,
                                                         TouchResultEvent::Function fn) {
    InputManager* manager = Instance();
    if (!manager)
        return {};
    return manager->on_touch_result_event.Add(owner, std::move(fn));
}

void InputManager::remove_OnTouchResultEvent(const engine::ListenerKey& key) {
    // Reads the handle directly, because Instance() could create a manager just to remove a
    // listener from it.
    if (InputManager* manager = s_instance.get())
        manager->on_touch_result_event.Remove(key);
}

void InputManager::simulate_touch(engine::Vector2 position, TouchPhase phase) {
    InputManager* manager = Instance();
    if (!manager)
        return;
    TouchResult touch;
    touch.set_ScreenTouchPosition(position);
    touch.set_Phase(phase);
    touch.set_TouchIndex(0);
    if (manager->m_delivering) {
        // The list is being read by the listeners: run this touch once they are done with it.
        manager->m_deferred_simulated.push_back(touch);
        return;
    }
    manager->process_touches(touch);
}

void InputManager::LateUpdate() {
    process_touches(std::nullopt);
}

void InputManager::process_touches(const std::optional<TouchResult>& simulated) {
    deliver(simulated);
    while (!m_deferred_simulated.empty()) {
        // Copied out before the erase, since listeners may append to this vector during the
        // delivery. Touches they add are handled by the same loop, oldest first.
        TouchResult next = m_deferred_simulated.front();
        m_deferred_simulated.erase(m_deferred_simulated.begin());
        deliver(next);
    }
}

void InputManager::deliver(const std::optional<TouchResult>& simulated) {
    const int64_t frame = engine::Time::frameCount();
    InputBackend* backend = InputBackend::Current();
    // Each frame's real touches are delivered once, whether by the frame's own pass or by a simulated
    // touch that came first.
    const bool include_real = m_real_touches_frame != frame;
    const int n = include_real && backend ? backend->TouchCount() : 0;
    // Leaves early without clearing, so results() still holds the previous delivery on a frame
    // without touches.
    if (n <= 0 && !simulated)
        return;
    // Set before layers and listeners run, so further passes in this frame skip the real touches.
    // With two real touches, a simulated one arriving first is delivered as index 2 after 0 and 1;
    // LateUpdate then finds n = 0 and returns.
    if (include_real)
        m_real_touches_frame = frame;

    list.clear();
    for (int i = 0; i < n; ++i) {
        const InputBackend::Touch touch = backend->GetTouch(i);
        TouchResult& result = list.emplace_back();
        result.set_TouchIndex(i);
        result.set_Phase(touch.phase);
        result.set_ScreenTouchPosition(touch.position);
    }
    if (simulated) {
        TouchResult& result = list.emplace_back(*simulated);
        // Replaces the index 0 set by simulate_touch, so it cannot clash with a real touch.
        result.set_TouchIndex(n);
    }
    if (!list.empty())
        s_time_of_last_touch = engine::Time::time();

    // Loops over a copy so that a layer may add or remove layers while being asked. The first
    // refusal ends the delivery with no raycast and no event, but the list and the last touch time
    // are already updated.
    for (IInputLayer* layer : std::vector<IInputLayer*>(m_input_layers))
        if (layer && !layer->should_continue_processing(list))
            return;

    for (TouchResult& result : list)
        raycast(result);

    if (m_output_debug_info && !list.empty() && list.front().TouchedObject())
        engine::Log::Warning("touch event for " + list.front().TouchedObject()->name());

    if (on_touch_result_event.empty())
        return;
    m_delivering = true;
    // Clears the flag on leaving the scope, even by an exception; if it stayed set, later
    // simulated touches would only be queued.
    struct DeliveryGuard {
        bool& flag;
        ~DeliveryGuard() { flag = false; }
    } guard{m_delivering};
    on_touch_result_event.Raise(list);
}

// Keeps the hit of the deepest-valued camera so far. With depths 0 (hit), 5 (miss) and 3 (hit),
// the camera at 3 wins, because a miss does not raise `best_depth`. At equal depth the earlier hit
// stays.
void InputManager::raycast(TouchResult& result) const {
    InputBackend* backend = InputBackend::Current();
    const uint32_t ignored = IgnoredLayerMask();
    float best_depth = std::numeric_limits<float>::lowest();
    for (engine::Camera* camera : engine::Camera::allCameras()) {
        if (!camera || !(camera->depth > best_depth))
            continue;
        engine::CameraPickHit hit;
        bool hit_something = false;
        if (camera->custom_pick) {
            hit_something = camera->custom_pick(result.ScreenTouchPosition(), hit);
        } else if (backend) {
            // Ignored layers are taken out of what the camera renders: 255 without 36 leaves 219.
            // A camera with its own pick bypasses this mask.
            const uint32_t mask = camera->cullingMask & ~ignored;
            hit_something = backend->Raycast(camera->ScreenPointToRay(result.ScreenTouchPosition()),
                                             RAY_CAST_DISTANCE, mask, hit);
        }
        if (!hit_something)
            continue;
        best_depth = camera->depth;
        result.set_RaycastCamera(camera);
        result.set_RaycastIntersectionPosition(hit.point);
        result.set_TouchedObject(hit.object);
    }
}

void InputManager::add_input_layer(IInputLayer* layer) {
    // The pointer is not owned and must stay valid while listed. A layer added twice is asked
    // twice and needs two removals.
    if (layer)
        m_input_layers.push_back(layer);
}

bool InputManager::remove_input_layer(IInputLayer* layer) {
    auto it = std::find(m_input_layers.begin(), m_input_layers.end(), layer);
    if (it == m_input_layers.end())
        return false;
    m_input_layers.erase(it);
    return true;
}

bool InputManager::contains_input_layer(IInputLayer* layer) const {
    return std::find(m_input_layers.begin(), m_input_layers.end(), layer) != m_input_layers.end();
}

float InputManager::TimeSinceLastTouch() {
    // Before the first touch this is simply the current time, as the stored time starts at 0.
    return engine::Time::time() - s_time_of_last_touch;
}

int InputManager::get_touch_count() {
    InputBackend* backend = InputBackend::Current();
    return backend ? backend->TouchCount() : 0;
}

TouchPhase InputManager::get_touch_phase(int index) {
    InputBackend* backend = InputBackend::Current();
    // An index out of range reads as Canceled, so callers need not check the count first.
    if (!backend || index < 0 || index >= backend->TouchCount())
        return TouchPhase::Canceled;
    return backend->GetTouch(index).phase;
}

engine::Vector2 InputManager::get_touch_position(int index) {
    InputBackend* backend = InputBackend::Current();
    if (!backend || index < 0 || index >= backend->TouchCount())
        return engine::Vector2::zero();
    return backend->GetTouch(index).position;
}

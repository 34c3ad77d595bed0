#include "machine/drop/CoinDropButton.h"

#include <algorithm>

#include "engine/render/Camera.h"
// (the camera before the touch result, which holds a handle to one)
#include "app/framework/input/InputManager.h"
#include "app/framework/input/TouchResult.h"

void CoinDropButton::Awake() {
    if (const engine::GameObject* front = m_drop_zone_front.get())
        m_drop_zone_front_z = front->transform()->position().z;
    if (const engine::GameObject* back = m_drop_zone_back.get())
        m_drop_zone_back_z = back->transform()->position().z;
}

void CoinDropButton::init() {
    if (m_listening)
        return;
    m_touch_key = InputManager::add_OnTouchResultEvent(
        this, [this](const std::vector<TouchResult>& touches) { on_touch_results(touches); });
    m_listening = true;
}

void CoinDropButton::shutdown() {
    if (!m_listening)
        return;
    InputManager::remove_OnTouchResultEvent(m_touch_key);
    m_listening = false;
}

void CoinDropButton::on_touch_results(const std::vector<TouchResult>& touches) {
    // Several touches beginning on the zone in one frame drop one coin each.
    for (const TouchResult& touch : touches)
        if (touch.Phase() == TouchPhase::Began && touch.TouchedObject() == gameObject())
            button_down(touch.RaycastIntersectionPosition());
}

void CoinDropButton::button_down(engine::Vector3 point) {
    // The markers bound the zone whichever way round the scene placed them.
    const float lo = std::min(m_drop_zone_front_z, m_drop_zone_back_z);
    const float hi = std::max(m_drop_zone_front_z, m_drop_zone_back_z);
    point.z = std::clamp(point.z, lo, hi);
    if (on_button_down_event)
        on_button_down_event(point);
}

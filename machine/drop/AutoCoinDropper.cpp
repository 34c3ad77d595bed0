/*
 * Plays by itself through simulated taps. Each frame Update checks the switch, the page and the
 * next drop time, then NextTouch picks a position and sets the following time for the current
 * mode. In Intelligent mode the plow's full extension starts each round of taps.
 */
#include "machine/drop/AutoCoinDropper.h"

#include "app/framework/input/InputManager.h"
#include "app/gui/GUIPage.h"
#include "app/tutorials/TutorialManager.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "machine/plow/Plow.h"

// Setting the current mode again changes nothing, so a running wait is kept.
void AutoCoinDropper::set_Mode(DropMode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    TutorialManager::IgnorePlayerRedirects = mode != DropMode::Off;
    // Removing first means that leaving Intelligent mode also ends the subscription.
    Plow::on_plow_fully_extended_event.RemoveAll(this);
    if (mode == DropMode::Intelligent) {
        // The largest float is a time the clock does not reach, so only the plow event can release
        // the first tap.
        m_next_drop_time = kWaitForPlow;
        Plow::on_plow_fully_extended_event.Add(this, &AutoCoinDropper::on_plow_fully_extended);
    } else {
        m_next_drop_time = 0.0f;
    }
}

void AutoCoinDropper::on_plow_fully_extended(Plow*) {
    // A stroke completed at 10.0 s allows the first tap at 10.8 s with the default delay.
    m_next_drop_time = engine::Time::time() + m_intellegent_drop_plow_delay;
}

void AutoCoinDropper::OnDestroy() {
    Plow::on_plow_fully_extended_event.RemoveAll(this);
}

bool AutoCoinDropper::NextTouch() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    engine::Random& random = engine::Random::Default();
    switch (m_mode) {
        case DropMode::Off:
            return false;
        case DropMode::Random:
            m_next_drop_time = engine::Time::time() + random.Range(m_min_delay, m_max_delay);
            m_touch_position = {random.Range(m_x_min, m_x_max) * width,
                                random.Range(m_y_min, m_y_max) * height};
            return true;
        case DropMode::Intelligent: {
            const engine::Vector2 fraction =
                m_intellegent_drop_touch_positions[static_cast<size_t>(m_touch_index)];
            m_touch_position = {fraction.x * width, fraction.y * height};
            ++m_touch_index;
            // Taps 0 to 5 fall on successive eligible frames; after the sixth the index wraps and
            // the next stroke is awaited.
            if (m_touch_index >= static_cast<int>(m_intellegent_drop_touch_positions.size())) {
                m_touch_index = 0;
                m_next_drop_time = kWaitForPlow;
            } else {
                m_next_drop_time = 0.0f;  // the next patterned drop on the next frame
            }
            return true;
        }
    }
    return false;
}

void AutoCoinDropper::Update() {
    if (!toggle)
        return;
    const GUIPage* page = GUIPage::CurrentPage();
    if (!page || !page->IsMainPage() || engine::Time::time() < m_next_drop_time)
        return;
    if (!NextTouch())
        return;
    ++m_tap_count;
    // Both phases go out in the same frame at one position, making a complete tap.
    InputManager::simulate_touch(m_touch_position, TouchPhase::Began);
    InputManager::simulate_touch(m_touch_position, TouchPhase::Ended);
}

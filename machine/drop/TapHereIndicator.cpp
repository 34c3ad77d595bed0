/*
 * Blinks a renderer from a coroutine that toggles it every half second. Awake subscribes to page
 * changes and coin drops, then starts the blinking; the first drop clears the active flag, which
 * ends the coroutine. Being hidden or away from the main page only keeps the renderer dark while
 * the coroutine runs on, so the blinking resumes by itself.
 */
#include "machine/drop/TapHereIndicator.h"

#include "app/gui/GUIPage.h"
#include "engine/render/Renderer.h"
#include "machine/drop/CoinDropSystem.h"

void TapHereIndicator::Awake() {
    m_cached_renderer = gameObject()->GetComponent<engine::Renderer>();
    GUIPage::OnPageChangeEvent.Add(this, &TapHereIndicator::on_page_change);
    CoinDropSystem::coin_drop_event.Add(this, [this](Coin*) { on_coin_drop(); });
    // The event tells only of later changes, so the page already open is read here.
    m_is_on_main_screen = IsMainPageCurrent();
    set_tap_here_button_active(true);
}

void TapHereIndicator::OnDestroy() {
    GUIPage::OnPageChangeEvent.Remove(this, &TapHereIndicator::on_page_change);
    CoinDropSystem::coin_drop_event.RemoveAll(this);
}

void TapHereIndicator::set_TapHereHidden(bool hidden) {
    m_is_tap_here_button_hidden = hidden;
    if (hidden)
        SetRendererOn(false);
}

void TapHereIndicator::on_coin_drop() {
    set_tap_here_button_active(false);
}

void TapHereIndicator::on_page_change() {
    m_is_on_main_screen = IsMainPageCurrent();
    if (!m_is_on_main_screen)
        SetRendererOn(false);
}

void TapHereIndicator::set_tap_here_button_active(bool active) {
    // Drops after the first one stop here, and a repeated activation cannot start a second Flash
    // beside the running one.
    if (active == m_is_tap_here_button_active)
        return;
    m_is_tap_here_button_active = active;
    if (active)
        StartCoroutine(Flash(), "TapHereIndicator.Flash");
    else
        SetRendererOn(false);
}

engine::Routine TapHereIndicator::Flash() {
    while (m_is_tap_here_button_active) {
        co_await engine::WaitForSeconds{TAP_HERE_BUTTON_FLICKER_INTERVAL_SECONDS};
        // The first drop may have come during the wait. Without this second test the renderer,
        // just switched off, could be lit once more and stay lit after the loop ends.
        if (!m_is_tap_here_button_active)
            break;
        if (IsRendererOn() || m_is_tap_here_button_hidden)
            SetRendererOn(false);
        else if (m_is_on_main_screen)
            SetRendererOn(true);
    }
}

void TapHereIndicator::SetRendererOn(bool on) {
    if (engine::Renderer* renderer = m_cached_renderer.get())
        renderer->set_enabled(on);
}

bool TapHereIndicator::IsRendererOn() const {
    const engine::Renderer* renderer = m_cached_renderer.get();
    return renderer && renderer->enabled();
}

bool TapHereIndicator::IsMainPageCurrent() {
    const GUIPage* page = GUIPage::CurrentPage();
    return page && page->IsMainPage();
}

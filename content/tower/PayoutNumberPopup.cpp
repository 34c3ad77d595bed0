/*
 * Floats one reused label upward from a given point. Show places and activates it and starts a
 * coroutine that moves it every frame, fades it after the hold and deactivates it at the end. The
 * label's active flag doubles as the showing state, which IsShowing reads.
 */
#include "content/tower/PayoutNumberPopup.h"

#include <algorithm>

void PayoutNumberPopup::Show(const std::string& text, engine::Vector3 position, engine::Color color) {
    engine::UILabel* shown = label.get();
    if (!shown)
        return;
    // The running float must stop first, or it would go on moving this label and hide the new
    // number early.
    StopCoroutine(m_routine);
    shown->set_text(text);
    shown->color = color;
    shown->gameObject()->SetActive(true);
    shown->transform()->set_localPosition(position);
    m_routine = StartCoroutine(Float(position));
}

bool PayoutNumberPopup::IsShowing() const {
    const engine::UILabel* shown = label.get();
    return shown && shown->gameObject()->activeSelf();
}

engine::Routine PayoutNumberPopup::Float(engine::Vector3 from) {
    // Real time: the number is part of the HUD and keeps floating while the game is paused.
    const float total = HOLD_SECONDS + FADE_SECONDS;
    float elapsed = 0.0f;
    while (elapsed < total) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
        engine::UILabel* shown = label.get();
        if (!shown)
            co_return;
        const float t = std::min(1.0f, elapsed / total);
        // Eases out: fast off the mark, settling as it fades.
        const float rise = RISE * (1.0f - (1.0f - t) * (1.0f - t));
        shown->transform()->set_localPosition({from.x, from.y + rise, from.z});
        // After 1.2 s, 0.3 s of the 0.6 s fade have passed, so alpha is 0.5.
        shown->set_alpha(
            elapsed <= HOLD_SECONDS ? 1.0f : std::max(0.0f, 1.0f - (elapsed - HOLD_SECONDS) / FADE_SECONDS));
    }
    if (engine::UILabel* shown = label.get())
        shown->gameObject()->SetActive(false);
}

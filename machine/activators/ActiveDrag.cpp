/*
 * Activation starts a routine that waits out the delay, then adds a fresh drag effect and plays
 * it.
 */
#include "machine/activators/ActiveDrag.h"

void ActiveDrag::activate() {
    // The settings are passed by value, so a running routine keeps the ones it started with.
    StartCoroutine(drag_after_delay(m_drag_delay, m_drag_effect_settings));
}

engine::Routine ActiveDrag::drag_after_delay(float delay, TemporaryDragEffect::Options options) {
    co_await engine::WaitForSeconds{delay};
    if (auto* effect = gameObject()->AddComponent<TemporaryDragEffect>())
        effect->play(options);
}

void ActiveDrag::terminate() {
    StopAllCoroutines();
    Destroy(this);
}

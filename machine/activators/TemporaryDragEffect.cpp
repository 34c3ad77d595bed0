/*
 * Overrides a body's drag for a set time and puts the earlier value back. Effects on one object
 * find each other through their playing flags and pass the saved drag along, so a temporary value
 * is not mistaken for the original.
 */
#include "machine/activators/TemporaryDragEffect.h"

#include "engine/physics/Rigidbody.h"

void TemporaryDragEffect::play(const Options& options) {
    engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>();
    m_rigidbody = body;
    if (!body) {
        Destroy(this);
        return;
    }
    // An effect already running on the body holds the drag from before any of them.
    if (TemporaryDragEffect* other = other_playing_effect())
        m_original_drag = other->m_original_drag;
    else
        m_original_drag = body->drag();
    m_playing = true;
    body->set_drag(options.Drag);
    StartCoroutine(drag_routine(options.DragDuration));
}

engine::Routine TemporaryDragEffect::drag_routine(float duration) {
    co_await engine::WaitForSeconds{duration};
    finish(true);
}

TemporaryDragEffect* TemporaryDragEffect::other_playing_effect() const {
    for (TemporaryDragEffect* effect : gameObject()->GetComponents<TemporaryDragEffect>())
        if (effect != this && effect->m_playing)
            return effect;
    return nullptr;
}

void TemporaryDragEffect::finish(bool remove) {
    if (!m_playing)
        return;
    // Cleared before the removal, so the disable and destroy callbacks that may follow find
    // nothing left to restore.
    m_playing = false;
    engine::Rigidbody* body = m_rigidbody.get();
    if (TemporaryDragEffect* other = other_playing_effect())
        other->m_original_drag = m_original_drag;  // it restores when it ends
    else if (body)
        body->set_drag(m_original_drag);
    if (remove)
        Destroy(this);
}

/*
 * A lock announces real changes of its state, and static helpers query the locks on an object.
 */
#include "machine/special/FeatureLock.h"

void FeatureLock::set_IsLocked(bool locked) {
    if (locked == m_is_locked)
        return;
    // Stored before the event, so a listener reading IsLocked() gets the new value.
    m_is_locked = locked;
    on_feature_lock_change_event.Raise(locked);
}

bool FeatureLock::is_feature_locked(const engine::GameObject* object) {
    if (!object)
        return false;
    for (const FeatureLock* lock : object->GetComponents<FeatureLock>())
        if (lock->IsLocked())
            return true;
    return false;
}

FeatureLock* FeatureLock::get_feature_lock(const engine::GameObject* object) {
    return object ? object->GetComponent<FeatureLock>() : nullptr;
}

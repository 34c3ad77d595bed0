#pragma once
#include <string>

#include "engine/core/Core.h"

/// Marks a template's feature as locked or open; it is inert in the game (nothing reads it).
class FeatureLock : public engine::Component {
    DECLARE_COMPONENT(FeatureLock)
public:
    engine::Event<bool> on_feature_lock_change_event;

    bool IsLocked() const { return m_is_locked; }
    /// Stores a changed value and announces it; an unchanged value does nothing.
    void set_IsLocked(bool locked);
    bool IsLockedValue() const { return m_is_locked; }
    bool Loaded() const { return m_loaded; }
    void save() {}
    void load() {}
    void set_is_locked_value(const std::string&) {}
    void validity_checks() {}

    /// True when any lock on the object is locked.
    static bool is_feature_locked(const engine::GameObject* object);
    static FeatureLock* get_feature_lock(const engine::GameObject* object);

private:
    bool m_is_locked = true;
    bool m_loaded = false;
};

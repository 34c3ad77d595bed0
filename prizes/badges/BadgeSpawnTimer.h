#pragma once
#include "app/startup/GameShell.h"
#include "engine/core/Core.h"

/// Drops badge pieces on a timer once the badge system is unlocked.
class BadgeSpawnTimer : public engine::Component {
    DECLARE_COMPONENT(BadgeSpawnTimer)
public:
    void Initialize() {
        if (m_is_initialized)
            return;
        m_is_initialized = true;
        GameShell::on_before_save_event.Add(this, &BadgeSpawnTimer::OnBeforeSave);
    }
    bool IsInitialized() const { return m_is_initialized; }

private:
    void OnBeforeSave() {}
    bool m_is_initialized = false;
};

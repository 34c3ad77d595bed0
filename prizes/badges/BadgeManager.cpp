#include "prizes/badges/BadgeManager.h"

#include "engine/platform/PlayerPrefs.h"

BadgeSpawnTimer* BadgeManager::BadgeSpawnTimer() {
    auto* timer = GetComponent<::BadgeSpawnTimer>();
    return timer ? timer : gameObject()->AddComponent<::BadgeSpawnTimer>();
}

void BadgeManager::AttemptToInitialize() {
    m_lock_flag = engine::PlayerPrefs::GetInt(LOCK_KEY, 1) == 1;
    GameShell::on_before_save_event.Add(this, &BadgeManager::OnBeforeSave);
}

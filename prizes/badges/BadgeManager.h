#pragma once
#include <string>

#include "app/modules/Module.h"
#include "app/startup/AppMain.h"
#include "data/progression/Progression.h"
#include "prizes/badges/BadgeSpawnTimer.h"

class ItemCollectable;

/// The badge item system and its boards.
class BadgeManager : public Module<BadgeManager> {
    DECLARE_COMPONENT(BadgeManager)
public:
    static constexpr const char* LOCK_KEY = "BadgeSystem::IsLocked";

    void collect_item(ItemCollectable*) {}
    void gutter_item(ItemCollectable*) {}
    void discard_item(ItemCollectable*) {}
    ItemCollectable* create_item(const std::string&, const std::string&, bool) { return nullptr; }
    /// Locked while the level is 4 or less, no badge was collected (none can be yet) and the lock
    /// flag is set.
    bool IsLocked() const { return Progression::CurrentPlayerLevel() <= 4 && m_lock_flag; }
    /// The spawn timer on the badge manager's object (added on first use).
    ::BadgeSpawnTimer* BadgeSpawnTimer();

protected:
    void AttemptToInitialize() override;

private:
    void OnBeforeSave() {}
    bool m_lock_flag = true;
};

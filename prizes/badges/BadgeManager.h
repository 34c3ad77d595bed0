#pragma once
#include <string>

#include "app/modules/Module.h"
#include "app/startup/GameShell.h"
#include "data/progression/Progression.h"
#include "machine/field/ItemCollectable.h"
#include "prizes/badges/BadgeSpawnTimer.h"

class ItemCollectable;

/// The badge item system and its boards.
class BadgeManager : public Module<BadgeManager> {
    DECLARE_COMPONENT(BadgeManager)
public:
    static constexpr const char* LOCK_KEY = "BadgeSystem::IsLocked";

    // Until the boards exist none accepts a piece: a piece the collector has delisted leaves the field
    // at once, so no untracked body stays behind on the board.
    void collect_item(ItemCollectable* item) { RemoveFromField(item); }
    void gutter_item(ItemCollectable* item) { RemoveFromField(item); }
    void discard_item(ItemCollectable* item) { RemoveFromField(item); }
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
    static void RemoveFromField(ItemCollectable* item) {
        if (item)
            engine::Object::Destroy(item->gameObject());
    }
    bool m_lock_flag = true;
};

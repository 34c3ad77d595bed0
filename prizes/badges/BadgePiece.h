#pragma once
#include <string>

#include "data/config/TableTypes.h"
#include "data/rows/BadgeData.h"
#include "engine/core/Event.h"

class ItemCollectable;

/// One slot of a badge board: its `BadgeData` row, how often it was collected and the new-piece
/// marker of the collection pages.
class BadgePiece {
public:
    BadgePiece(std::string group_id, int index, RowPtr<BadgeData> data);

    /// The count from the preference store, else from an older save (then copied over); the marker.
    void load();
    /// The count into the preference store (never negative).
    void save();

    const std::string& Identifier() const;
    const std::string& GroupID() const { return m_group_id; }
    const RowPtr<BadgeData>& Data() const { return m_badge_data; }
    /// Slot number from 1.
    int Slot() const { return m_index + 1; }
    int NumCollected() const { return m_num_collected; }
    void set_NumCollected(int count) { m_num_collected = count < 0 ? 0 : count; }
    bool ShowNewBadge() const { return m_show_new_badge; }
    /// Stores a changed marker in the save at once.
    void set_ShowNewBadge(bool show);
    float Weight() const;
    bool IsLoaded() const { return m_loaded; }

    /// "Badge.{board}_{slot}".
    const std::string& SaveKey() const { return m_save_key; }
    /// "Badges/{board}/Badge_{board}_{slot:00}".
    std::string TemplateResourcesPath() const;
    std::string NewBadgeKey() const;

    /// The piece's item: the template's own item when display-only, else a new instance (null when the
    /// template is missing or carries no item).
    ItemCollectable* create_item(bool display_only) const;
    /// `create_item`, and a new instance's OnSpawn activators fire.
    ItemCollectable* try_to_get_item(bool display_only) const;
    /// Counts a collection (and sets the new marker on the first one).
    void collect_item();

    engine::Event<> OnBadgePieceCollectedEvent;

private:
    std::string m_group_id;
    int m_index = 0;
    RowPtr<BadgeData> m_badge_data;
    std::string m_save_key;
    int m_num_collected = 0;
    bool m_show_new_badge = false;
    bool m_loaded = false;
};

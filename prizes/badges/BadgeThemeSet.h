#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "prizes/badges/BadgeTheme.h"

class ItemCollectable;

/// Every badge board, in the order of the theme table (the pages' theme index).
class BadgeThemeSet : public engine::Component {
    DECLARE_COMPONENT(BadgeThemeSet)
public:
    BadgeThemeSet() = default;
    // Boards are built at start-up, never copied with a scene object.
    BadgeThemeSet(const BadgeThemeSet&) : engine::Component() {}

    /// Builds the boards once, one per theme row.
    void Init() { load(); }
    void load();
    void save();
    const std::vector<std::unique_ptr<BadgeTheme>>& AllBadgeThemes() const { return m_themes; }
    BadgeTheme* get_board(const std::string& board_id) const;
    /// The board an item of the badge system belongs to; an item of no board is destroyed (null).
    BadgeTheme* get_board_containing_item(ItemCollectable* item) const;
    /// The board identifier of the first piece with that data id; empty when no board holds it.
    std::string GetGroupIDByDataID(const std::string& dataID) const;
    /// The display-only item of the piece with that data id (the template's own item), or null.
    ItemCollectable* GetBadgeTemplateByDataID(const std::string& dataID) const;
    bool IsLoaded() const { return m_loaded; }

private:
    std::vector<std::unique_ptr<BadgeTheme>> m_themes;
    bool m_loaded = false;
};

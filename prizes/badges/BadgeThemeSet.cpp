/*
 * Builds one board for each non-null row of the theme table and answers lookups by walking the
 * boards in table order, so the first match wins. `load` must run before the lookups, which find
 * nothing in an empty set.
 */
#include "prizes/badges/BadgeThemeSet.h"

#include "data/config/DataManager.h"
#include "machine/field/ItemCollectable.h"

void BadgeThemeSet::load() {
    if (m_loaded)
        return;
    m_loaded = true;
    for (const auto& row : DataManager::badgeThemeList)
        if (row)
            m_themes.push_back(std::make_unique<BadgeTheme>(row));
}

void BadgeThemeSet::save() {
    for (const auto& theme : m_themes)
        theme->save();
}

BadgeTheme* BadgeThemeSet::get_board(const std::string& board_id) const {
    for (const auto& theme : m_themes)
        if (theme->Identifier() == board_id)
            return theme.get();
    return nullptr;
}

// A null result does not say whether the item still exists: an item of another system is left
// alone, while a badge item with an unknown group has its game object destroyed.
BadgeTheme* BadgeThemeSet::get_board_containing_item(ItemCollectable* item) const {
    if (!item || item->SystemId() != "Badge")
        return nullptr;
    if (BadgeTheme* board = get_board(item->GroupId()))
        return board;
    engine::Object::Destroy(item->gameObject());
    return nullptr;
}

std::string BadgeThemeSet::GetGroupIDByDataID(const std::string& dataID) const {
    for (const auto& theme : m_themes)
        if (theme->get_piece(dataID))
            return theme->Identifier();
    return {};
}

ItemCollectable* BadgeThemeSet::GetBadgeTemplateByDataID(const std::string& dataID) const {
    for (const auto& theme : m_themes)
        if (BadgePiece* piece = theme->get_piece(dataID))
            return piece->create_item(true);
    return nullptr;
}

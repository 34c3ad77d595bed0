/*
 * Binds the theme columns and derives two values on demand, the badge list and the group id. Both
 * are cached in mutable members and returned by reference, so the references last no longer than
 * the row.
 */
#include "data/rows/BadgeThemeData.h"

#include "data/screens/ListCell.h"
#include "engine/core/Log.h"

const RowSchema<BadgeThemeData>& BadgeThemeData::Schema() {
    static const RowSchema<BadgeThemeData> schema = RowSchema<BadgeThemeData>()
                                                        .Add("id", &BadgeThemeData::id)
                                                        .Add("description", &BadgeThemeData::description)
                                                        .Add("badge_id", &BadgeThemeData::badge_id)
                                                        .Add("unlock_level", &BadgeThemeData::unlock_level)
                                                        .Add("chest_id", &BadgeThemeData::chest_id);
    return schema;
}

const std::vector<std::string>& BadgeThemeData::Badges() const {
    // The optional tells a list not yet split from one that came out empty.
    if (!m_badges)
        m_badges = ListCell::Split(badge_id, ';');
    return *m_badges;
}

const std::string& BadgeThemeData::GroupID() const {
    // A failed lookup leaves the text empty, so each further call tries again and logs again.
    if (m_group_id.empty()) {
        int value = static_cast<int>(id);
        if (value >= 21 && value <= 30)
            m_group_id = std::string(EnumName(id));
        else
            engine::Log::Error("Badge Theme Data cannot find. id: " + EnumText(id));
    }
    return m_group_id;
}

#pragma once
#include <string>
#include <string_view>

#include <optional>
#include <vector>
#include "data/config/RowSchema.h"
#include "data/config/RowText.h"
#include "data/rows/BadgeThemeType.h"

/// One badge board theme: its nine badges, unlock level and completion chest.
/// Configuration row: the public fields are the table's columns.
class BadgeThemeData {
public:
    static constexpr std::string_view TypeName = "BadgeThemeData";
    static const RowSchema<BadgeThemeData>& Schema();

    BadgeThemeType id = BadgeThemeType::None;
    std::string description;
    std::string badge_id;
    int unlock_level = 0;
    std::string chest_id;

    /// `badge_id` split at ";", kept after the first call.
    const std::vector<std::string>& Badges() const;
    /// The theme's group id: the name of its theme value for ids 21 to 30 (kept once set); any other id
    /// logs "Badge Theme Data cannot find. id: " and gives an empty text.
    const std::string& GroupID() const;
    std::string ToString() const { return RowText::Dashed(id, description, unlock_level); }

private:
    mutable std::optional<std::vector<std::string>> m_badges;
    mutable std::string m_group_id;
};

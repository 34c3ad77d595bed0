/*
 * Binds the badge columns and turns two semicolon-separated texts into a weight lookup by player
 * level. The texts are parsed on the first lookup and cached, so edits to them after that have no
 * effect.
 */
#include "data/rows/BadgeData.h"

#include <algorithm>
#include "data/screens/ListCell.h"
#include "engine/core/Log.h"

const RowSchema<BadgeData>& BadgeData::Schema() {
    static const RowSchema<BadgeData> schema = RowSchema<BadgeData>()
                                                   .Add("id", &BadgeData::id)
                                                   .Add("name", &BadgeData::name)
                                                   .Add("rwd_xp", &BadgeData::rwd_xp)
                                                   .Add("rwd_primary", &BadgeData::rwd_primary)
                                                   .Add("rwd_shake_points", &BadgeData::rwd_shake_points)
                                                   .Add("star", &BadgeData::star)
                                                   .Add("level", &BadgeData::level)
                                                   .Add("weight", &BadgeData::weight);
    return schema;
}

void BadgeData::ParseLists() const {
    if (m_lists_parsed)
        return;
    m_levels = ListCell::ParseInts(level, ';', "BadgeData " + id + " level");
    m_weights = ListCell::ParseInts(weight, ';', "BadgeData " + id + " weight");
    if (m_weights.size() < m_levels.size())
        engine::Log::Error("BadgeData " + id +
                           ": fewer weights than levels; missing weights count as the last one");
    m_lists_parsed = true;
}

int BadgeData::GetCurrentWeight(int playerLevel) const {
    ParseLists();
    // This also protects the index below, since size() - 1 would wrap around on an empty list.
    if (m_weights.empty())
        return 0;
    // With levels 1;10;20 and weights 5;3;1, player level 12 stops at position 1 and gets 3. The
    // loop ends at the first unreached threshold, so levels must ascend.
    std::size_t position = 0;
    for (std::size_t i = 0; i < m_levels.size() && playerLevel >= m_levels[i]; ++i)
        position = i;
    return m_weights[std::min(position, m_weights.size() - 1)];
}

/*
 * Maps item ids to looks and looks to names through two constant tables, with Special as the
 * fallback of both.
 */
#include "content/looks/CoinLook.h"

#include <array>
#include <utility>

namespace content::looks {

CoinLook CoinLookForItem(std::string_view item_id) {
    // Ids may share a look, as 1001 and 1004 do. Keep the array size equal to the number of rows:
    // a spare slot would pair an empty id with Gold.
    static constexpr std::array<std::pair<std::string_view, CoinLook>, 22> kByItem = {{
        {"1001", CoinLook::Giant},      {"1002", CoinLook::Shower},      {"1003", CoinLook::Wall},
        {"1004", CoinLook::Giant},      {"1005", CoinLook::Gold},        {"1006", CoinLook::Jackpot},
        {"1007", CoinLook::MegaPush},   {"1008", CoinLook::Cash},        {"1009", CoinLook::Shower},
        {"1010", CoinLook::Silver},     {"1011", CoinLook::SilverBurst}, {"1012", CoinLook::Speed},
        {"1013", CoinLook::Red},        {"1014", CoinLook::GiantSkill},  {"1015", CoinLook::XP},
        {"1016", CoinLook::Gift},       {"1017", CoinLook::Tower},       {"1018", CoinLook::Blue},
        {"1026", CoinLook::BonusTime},  {"1027", CoinLook::MoreKeys},    {"1028", CoinLook::RareKey},
        {"1029", CoinLook::ShakeBoost},
    }};
    for (const auto& [id, look] : kByItem)
        if (id == item_id)
            return look;
    return CoinLook::Special;
}

const char* CoinLookName(CoinLook look) {
    // Indexed by the enum's value, so the order must follow CoinLook: Cash is 12 and finds the
    // thirteenth name.
    static constexpr std::array<const char*, kCoinLookCount> kNames = {
        "Gold",   "Silver",     "Giant",    "Red",     "Blue",       "XP",          "Gift",  "Wall",
        "Shower", "GiantSkill", "Box",      "Jackpot", "Cash",       "SilverBurst", "Speed", "MegaPush",
        "Tower",  "BonusTime",  "MoreKeys", "RareKey", "ShakeBoost", "Special"};
    // An enum can hold a value cast from any integer, so the index is checked before it reaches
    // the table.
    const int i = static_cast<int>(look);
    return i >= 0 && i < kCoinLookCount ? kNames[static_cast<size_t>(i)] : "Special";
}

}  // namespace content::looks

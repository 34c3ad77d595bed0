/*
 * Maps a system's text to its SystemType and forwards item creation to the function installed for
 * the system. Both fall back quietly: an unknown text gives Default, a missing function a null
 * item.
 */
#include "machine/field/ItemInterface.h"

#include <unordered_map>

ItemInterface::SystemType ItemInterface::get_system_type_from_id(const std::string& system_id) {
    // Built once, on the first call. The match is exact and case-sensitive, so "coin" gives
    // Default.
    static const std::unordered_map<std::string, SystemType> s_system_id_dictionary = {
        {"Coin", SystemType::Coin},
        {"Prize", SystemType::Prize},
        {"Badge", SystemType::Badge},
        {"MysteryBox", SystemType::MysteryBox},
        {"Die", SystemType::Die},
        {"JackpotLetters", SystemType::JackpotLetters},
        {"SeasonalPrize", SystemType::SeasonalPrize},
        {"CraftingKey", SystemType::CraftingKey},
    };
    auto it = s_system_id_dictionary.find(system_id);
    return it == s_system_id_dictionary.end() ? SystemType::Default : it->second;
}

ItemCollectable* ItemInterface::create_item(const std::string& group, const std::string& item,
                                            bool display_only) const {
    return on_item_created_event ? on_item_created_event(group, item, display_only) : nullptr;
}

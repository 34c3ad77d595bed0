// Minimal version; replaced by the full class.
#include "data/TimeUtility.h"

#include <exception>

#include "data/SavedDataManager.h"
#include "engine/platform/NumberFormat.h"

// Stores the ToBinary number as text in the string map; does nothing when no record is loaded.
void TimeUtility::save_date_with_key(const std::string& key, const engine::DateTime& date) {
    if (auto* save = SavedDataManager::playerSave())
        save->set_string(key, std::to_string(date.ToBinary()));
}

engine::DateTime TimeUtility::get_date_from_key(const std::string& key,
                                                const engine::DateTime& default_date) {
    auto* save = SavedDataManager::playerSave();
    if (!save || !save->has_key(key, SavedDataManager::SaveKeyType::Other))
        return default_date;
    auto binary = engine::NumberFormat::ParseLong(save->get_string(key, ""));
    if (!binary)
        return default_date;
    try {
        // A number that parses may still not be a valid date; the exception then turns into the
        // default.
        return engine::DateTime::FromBinary(*binary);
    } catch (const std::exception&) {
        return default_date;
    }
}

// Checks presence only, so it can be true for text that get_date_from_key answers with the
// default.
bool TimeUtility::has_date_with_key(const std::string& key) {
    auto* save = SavedDataManager::playerSave();
    return save && save->has_key(key, SavedDataManager::SaveKeyType::Other);
}

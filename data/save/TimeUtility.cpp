/*
 * Keeps dates in the record that SavedDataManager currently holds, asking for it on each call
 * because a load or unload replaces it; nothing here calls SavePlayerData, so a stored date
 * reaches the disk with the next save.
 */
#include "data/save/TimeUtility.h"

#include <exception>
#include <optional>

#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"

void TimeUtility::save_date_with_key(std::string_view key, engine::DateTime date) {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (save == nullptr) {
        engine::Log::Warning("TimeUtility: no save record loaded; date " + std::string(key) + " not kept");
        return;
    }
    save->set_string(key, SavedDataManager::PlayerSave::DateToText(date));
}

engine::DateTime TimeUtility::get_date_from_key(std::string_view key, engine::DateTime default_date) {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    if (save == nullptr)
        return default_date;
    // The default takes the same text form as a stored date, so a missing key runs through the
    // same parsing below.
    const std::string text = save->get_string(key, SavedDataManager::PlayerSave::DateToText(default_date));
    const std::optional<std::int64_t> value = SavedDataManager::PlayerSave::ParseDateValue(text);
    if (!value)
        return default_date;
    try {
        return engine::DateTime::FromBinary(*value);
    } catch (const std::exception& error) {
        engine::Log::Info(error.what());
        return default_date;
    }
}

// Tells only that the key is present; its text may still fail to parse, and get_date_from_key then
// gives the default.
bool TimeUtility::has_date_with_key(std::string_view key) {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    return save != nullptr && save->has_key(key, SaveKeyType::Other);
}

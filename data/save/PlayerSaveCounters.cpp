#include "data/save/PlayerSaveCounters.h"

#include "data/save/PlayerSave.h"

namespace {

// Only ever called through `Bound`, which returns the adapter only while a record exists.
SavedDataManager::PlayerSave& Record() {
    return *SavedDataManager::playerSave();
}

}  // namespace

bool PlayerSaveCounters::has_value(std::string_view key) const {
    return Record().has_key(key, SaveKeyType::Other);
}

int PlayerSaveCounters::get_int(std::string_view key, int default_value) const {
    return Record().get_int(key, default_value);
}

float PlayerSaveCounters::get_float(std::string_view key, float default_value) const {
    return Record().get_float(key, default_value);
}

void PlayerSaveCounters::set_int(std::string_view key, int value) {
    Record().set_int(key, value);
}

void PlayerSaveCounters::set_float(std::string_view key, float value) {
    Record().set_float(key, value);
}

SaveCounters* PlayerSaveCounters::Bound() {
    static PlayerSaveCounters adapter;
    return SavedDataManager::playerSave() ? &adapter : nullptr;
}

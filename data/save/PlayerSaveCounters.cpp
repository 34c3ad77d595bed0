/*
 * Answers the framework's counter and setting calls from whichever save record is current when the
 * call is made. Keyed values go through the record's own keyed accessors, dates go through
 * `TimeUtility`, and the sound and play-time values are fields of the message inside the record.
 * Nothing is cached here, so a change of record takes effect on the next call.
 */
#include "data/save/PlayerSaveCounters.h"

#include "data/save/PlayerSave.h"
#include "data/save/TimeUtility.h"

namespace {

// Only ever called through `Bound`, which returns the adapter only while a record exists.
SavedDataManager::PlayerSave& Record() {
    return *SavedDataManager::playerSave();
}

}  // namespace

bool PlayerSaveCounters::has_value(std::string_view key) const {
    // Every key is looked up as `Other`, whatever type of value the caller expects under it.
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

bool PlayerSaveCounters::get_bool(std::string_view key, bool default_value) const {
    return Record().get_bool(key, default_value);
}

void PlayerSaveCounters::set_bool(std::string_view key, bool value) {
    Record().set_bool(key, value);
}

engine::DateTime PlayerSaveCounters::get_date(std::string_view key, engine::DateTime default_date) const {
    return TimeUtility::get_date_from_key(key, default_date);
}

void PlayerSaveCounters::set_date(std::string_view key, engine::DateTime date) {
    TimeUtility::save_date_with_key(key, date);
}

bool PlayerSaveCounters::sound_effects_on() const {
    return Record().record().sfxon();
}

int PlayerSaveCounters::daily_play_duration() const {
    return Record().record().dailyplayduration();
}

void PlayerSaveCounters::set_daily_play_duration(int ticks) {
    Record().record().set_dailyplayduration(ticks);
}

SaveCounters* PlayerSaveCounters::Bound() {
    // The adapter has no fields, so one instance serves every record. The record is tested on each
    // call: a pointer obtained earlier says nothing about whether a record still exists.
    static PlayerSaveCounters adapter;
    return SavedDataManager::playerSave() ? &adapter : nullptr;
}

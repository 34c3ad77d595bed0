/*
 * Completes a loaded or newly made save record and serves typed values from its key-value maps.
 * Ints, floats and texts each have a map of their own; bools are stored as ints, vectors as three
 * floats, and dates as decimal text, so their calls end in get_int, get_float, get_string and the
 * matching setters. Setters check the key and value before touching a map, because refused data
 * would otherwise end up in the file. The key functions look across all four maps, including the
 * double map, which has no typed getter or setter here. Initialize has to run before upgrade
 * levels are read, since it fills the map they come from.
 */
#include "data/save/PlayerSave.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Device preference key that marks the upgrade-level copy in CompleteUpgradeMaps as done. Renaming
// it would make that copy run again on each device.
constexpr const char* kUpgradeConversionMarker = "optimize_PlayerUpgradeLevel";

// The switch is process-wide, so it applies to every record at once, and it stays off until
// SetShowSavedDataLog turns it on.
bool& ShowLogSwitch() {
    static bool on = false;
    return on;
}

// Holds an empty function until one is set, so the caller tests it before calling. Being a local
// static, it is constructed on first use and can be set from other static initializers.
std::function<void(bool)>& NotificationSwitch() {
    static std::function<void(bool)> notificationSwitch;
    return notificationSwitch;
}

// Messages sent here vanish while the switch is off, including those about refused keys and
// values. Refusals that must be seen regardless go to Log::Error instead.
void Diagnostic(const std::string& text) {
    if (ShowLogSwitch())
        engine::Log::Info(text);
}

// Builds a derived key by plain joining, with no separator: base "coin" with "T" and then "X"
// gives "coinTX". Stored files depend on this exact form.
std::string Key(std::string_view base, std::string_view suffix) {
    std::string key(base);
    key += suffix;
    return key;
}

/// Part i of a bit array lives under key + i written with at least two digits.
std::string BitArrayPartKey(std::string_view key, std::int64_t index) {
    // Index 7 gives "07", 12 gives "12" and 123 gives "123". The padding is part of the stored
    // key, so changing it would orphan saved parts.
    std::string digits = std::to_string(index);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return Key(key, digits);
}

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF); the
/// save file's text fields must be, or the file does not decode.
bool IsValidUtf8(std::string_view text) {
    // Walks one character at a time: the lead byte fixes the length and the allowed range of the
    // second byte, and later bytes only need to be continuation bytes. Empty text passes.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // After E0, a second byte below A0 would encode a value under U+0800, which fits in
            // two bytes and is therefore overlong.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            // After ED, second bytes from A0 up encode the surrogates: ED A0 80 would be U+D800.
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0, a second byte below 90 would encode a value under U+10000, which fits in
            // three bytes.
            low = lead == 0xF0 ? 0x90 : 0x80;
            // F4 8F BF BF is U+10FFFF, the last code point, so a second byte of 90 or more after
            // F4 is out of range.
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            // Reached by a continuation byte with no lead (80 to BF), by C0 and C1, and by F5 and
            // above.
            return false;
        }
        // A character cut off at the end of the text is refused here, before its missing bytes are
        // read. The subtraction cannot wrap because i is below the size.
        if (text.size() - i < length)
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        // Continuation bytes have the bit pattern 10xxxxxx, which the mask C0 isolates. For
        // two-byte characters the loop does not run.
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

/// Whether `candidate` is the key of one of the first `parts` parts of the bit array under `key`.
bool IsBitArrayPartKey(std::string_view candidate, std::string_view key, int parts) {
    // Part keys have at least two digits after the base, so anything shorter is ruled out before
    // it is parsed.
    if (candidate.size() < key.size() + 2 || candidate.substr(0, key.size()) != key)
        return false;
    const std::string_view digits = candidate.substr(key.size());
    std::int64_t index = 0;
    // Parsing stops once index exceeds parts, so a long run of digits cannot overflow the 64-bit
    // value.
    for (const char c : digits) {
        if (c < '0' || c > '9' || index > parts)
            return false;
        index = index * 10 + (c - '0');
    }
    // Rebuilding the key rejects other spellings of the same number. With key "a" and 12 parts,
    // "a07" matches, "a007" parses to 7 but differs from "a07", and "a12" is past the last part.
    return index < parts && candidate == BitArrayPartKey(key, index);
}

// Returns true only when the key was absent, which callers use to log new entries; replacing a
// value returns false. On an empty map, storing 5 returns true, then storing 7 replaces it and
// returns false. Values are compared with ==, so writing -0.0 over 0.0 leaves the stored zero as
// it is.
template <class Map, class Value>
bool StoreIfChanged(Map& map, const std::string& key, const Value& value) {
    auto it = map.find(key);
    if (it != map.end()) {
        if (it->second == value)
            return false;
        it->second = value;
        return false;
    }
    map[key] = value;
    return true;
}

}  // namespace

void SavedDataManager::PlayerSave::SetShowSavedDataLog(bool on) {
    ShowLogSwitch() = on;
}

bool SavedDataManager::PlayerSave::ShowSavedDataLog() {
    return ShowLogSwitch();
}

void SavedDataManager::PlayerSave::SetNotificationSwitch(std::function<void(bool)> notificationSwitch) {
    NotificationSwitch() = std::move(notificationSwitch);
}

// ---- Completing a record ----

void SavedDataManager::PlayerSave::Initialize() {
    // The second flag keeps a repeated call, for example through OnAfterDeserialize, from
    // resetting a new player's progress to the starting values. It is set before the callback, so
    // a callback that calls Initialize again does not reapply them either.
    if (m_is_new_record && !m_new_values_applied) {
        ApplyNewRecordValues();
        m_new_values_applied = true;
        // The callback runs after the starting values are in place but before the upgrade maps are
        // completed, so it should not count on the upgrade levels yet.
        if (const auto& notificationSwitch = NotificationSwitch())
            notificationSwitch(true);
    }
    // Runs on each call, for loaded records too. Repeating it is harmless, because existing
    // entries are kept.
    CompleteUpgradeMaps();
}

std::vector<std::string> SavedDataManager::PlayerSave::RefuseUnstorableValues() {
    std::vector<std::string> refused;
    // One generic lambda serves both maps, whose value types differ. The same key may be in both
    // and is then reported twice.
    const auto refuse = [&refused](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (std::isfinite(it->second)) {
                ++it;
                continue;
            }
            refused.push_back(it->first);
            // Erasing invalidates the current iterator, so the loop goes on from the one erase
            // returns and advances by itself only for values that are kept.
            it = map.erase(it);
        }
    };
    refuse(*m_record.mutable_float_save_data());
    refuse(*m_record.mutable_double_save_data());
    return refused;
}

// Overwrites these fields unconditionally, so it may run only for a new player; Initialize guards
// that.
void SavedDataManager::PlayerSave::ApplyNewRecordValues() {
    Record& r = m_record;
    r.set_primarycurrencyamount(45);
    r.set_premiumcurrencyamount(0);
    r.set_coinwallstate(3);
    // This field is text, read back by GetLastRegenCalculationTime as the decimal form of a date's
    // 64-bit value, hence "0" and not a number.
    r.set_lastregencalculationtime("0");
    r.set_spinwheelprizes(0);
    r.set_specialdropcounter(2);
    r.set_freecoinstarttime(0);
    r.set_vippoints(0);
    r.set_raisewallcount(0);
    r.set_viplevel(0);
    r.set_dropgiantcount(0);
    r.set_coinshowercount(0);
    r.set_prizequestindex(0);
    r.set_spinwheelspins(1);
    r.set_slotmachinespins(1);
    r.set_upgradepoints(1);
    r.set_sfxon(true);
    r.set_vibrationon(true);
    r.set_musicon(true);
}

void SavedDataManager::PlayerSave::CompleteUpgradeMaps() {
    // insert leaves existing entries alone, so only missing types get level 0. Filling the legacy
    // map first means the copy below covers every upgrade type.
    auto& legacy = *m_record.mutable_playerupgradelevel();
    for (UpgradeType type : kAllUpgradeTypes)
        legacy.insert({static_cast<int>(type), 0});

    // Once per device the legacy map is copied into the map that the game reads.
    // A device that lost its preferences runs it again; the file then already holds the levels
    // bought since the first conversion, and a level that is there is never replaced.
    auto& levels = *m_record.mutable_playerupgradelevelnogc();
    // The marker lives in the device preferences, not in the record, so a file moved to another
    // device goes through the copy there as well.
    if (!engine::PlayerPrefs::HasKey(kUpgradeConversionMarker)) {
        engine::PlayerPrefs::SetInt(kUpgradeConversionMarker, 1);
        for (const auto& [type, level] : legacy) {
            auto it = levels.find(type);
            // A level of 0 counts as not yet bought. With a legacy level of 3, a missing or 0
            // entry becomes 3, while an entry of 5 stays 5.
            if (it == levels.end() || it->second == 0)
                levels[type] = level;
        }
    }
    // Runs even when the copy was skipped, so a type added after the conversion still gets an
    // entry and GetPlayerUpgradeLevel can find it.
    for (UpgradeType type : kAllUpgradeTypes)
        levels.insert({static_cast<int>(type), 0});
}

engine::DateTime SavedDataManager::PlayerSave::GetLastRegenCalculationTime() const {
    // Text that is not a number yields the zero date silently; a number that FromBinary rejects
    // yields it too, but is logged as an error.
    const std::optional<std::int64_t> value = ParseDateValue(m_record.lastregencalculationtime());
    if (!value)
        return engine::DateTime();
    try {
        return engine::DateTime::FromBinary(*value);
    } catch (const std::exception& error) {
        engine::Log::Error(error.what());
        return engine::DateTime();
    }
}

bool SavedDataManager::PlayerSave::GetPlayerUpgradeLevel(UpgradeType upgradeType, int maxValue, int& result) {
    result = 0;
    // Looks up the mutable map because the clamped level is written back, which is why this getter
    // is not const.
    auto& levels = *m_record.mutable_playerupgradelevelnogc();
    auto it = levels.find(static_cast<int>(upgradeType));
    if (it == levels.end())
        return false;
    // Clamp as the original does: below 0 gives 0, otherwise above maxValue gives maxValue.
    int level = it->second;
    if (level < 0)
        level = 0;
    else if (level > maxValue)
        level = maxValue;
    // The clamp lasts: a stored 12 read with maxValue 10 becomes 10 in the record, and a later
    // read with maxValue 20 still gives 10. Pass the type's real maximum, not a temporary limit.
    it->second = level;
    result = level;
    return true;
}

// ---- Typed values ----

bool SavedDataManager::PlayerSave::IsValidKey(std::string_view save_key, std::string_view operation) const {
    // Only an empty key is invalid here. Reads need no more, since a key that is not UTF-8 cannot
    // have been stored by the setters and simply is not found.
    if (!save_key.empty())
        return true;
    Diagnostic("SaveSystem: " + std::string(operation) + ": save_key is invalid!");
    return false;
}

int SavedDataManager::PlayerSave::get_int(std::string_view save_key, int default_value) const {
    if (!IsValidKey(save_key, "get_int"))
        return default_value;
    // Only the int map is searched. A key held as a float or text gives the default here although
    // has_key reports it.
    const auto& map = m_record.int_save_data();
    auto it = map.find(std::string(save_key));
    return it == map.end() ? default_value : it->second;
}

bool SavedDataManager::PlayerSave::get_bool(std::string_view save_key, bool default_value) const {
    if (!IsValidKey(save_key, "get_bool"))
        return default_value;
    // The default travels through get_int as 1 or 0, and any stored value other than 0 reads as
    // true, so 2 or -1 is true as well.
    return get_int(save_key, default_value ? 1 : 0) != 0;
}

float SavedDataManager::PlayerSave::get_float(std::string_view save_key, float default_value) const {
    if (!IsValidKey(save_key, "get_float"))
        return default_value;
    // Values in the double map are not consulted, so a key held only there gives the default.
    const auto& map = m_record.float_save_data();
    auto it = map.find(std::string(save_key));
    return it == map.end() ? default_value : it->second;
}

std::string SavedDataManager::PlayerSave::get_string(std::string_view save_key,
                                                     std::string_view default_value) const {
    if (!IsValidKey(save_key, "get_string"))
        return std::string(default_value);
    const auto& map = m_record.string_save_data();
    auto it = map.find(std::string(save_key));
    return it == map.end() ? std::string(default_value) : it->second;
}

bool SavedDataManager::PlayerSave::IsStorableKey(std::string_view save_key,
                                                 std::string_view operation) const {
    // The empty-key check comes first because empty text is valid UTF-8 and would pass the second
    // one.
    if (!IsValidKey(save_key, operation))
        return false;
    if (IsValidUtf8(save_key))
        return true;
    // Logged as an error even when diagnostics are off, because the caller's value is lost. The
    // message leaves out the key, whose bytes are not readable text.
    engine::Log::Error("SaveSystem: " + std::string(operation) + ": a key that is not UTF-8 was refused");
    return false;
}

void SavedDataManager::PlayerSave::set_int(std::string_view save_key, int save_value) {
    if (!IsStorableKey(save_key, "set_int"))
        return;
    const std::string key(save_key);
    // Touches only the int map: an entry under the same key in another map stays, and has_key and
    // delete_key still see it.
    if (StoreIfChanged(*m_record.mutable_int_save_data(), key, save_value))
        Diagnostic("SaveSystem: set_int: New string KVP: " + key + "::" + std::to_string(save_value));
}

void SavedDataManager::PlayerSave::set_bool(std::string_view save_key, bool save_value) {
    if (!IsValidKey(save_key, "set_bool"))
        return;
    // The empty key is checked above so that the message names set_bool; the UTF-8 check is left
    // to set_int.
    set_int(save_key, save_value ? 1 : 0);
}

void SavedDataManager::PlayerSave::set_float(std::string_view save_key, float save_value) {
    if (!IsStorableKey(save_key, "set_float"))
        return;
    const std::string key(save_key);
    // NaN and infinity are refused and the earlier value stays, which matches what
    // RefuseUnstorableValues removes from a loaded file.
    if (std::isnan(save_value)) {
        Diagnostic("SaveSystem: set_float: " + key + " save_value is NaN!");
        return;
    }
    if (std::isinf(save_value)) {
        Diagnostic("SaveSystem: set_float: " + key + " save_value is infinity!");
        return;
    }
    if (StoreIfChanged(*m_record.mutable_float_save_data(), key, save_value))
        Diagnostic("SaveSystem: set_float: New string KVP: " + key +
                   "::" + engine::NumberFormat::FormatFloat(save_value));
}

void SavedDataManager::PlayerSave::set_string(std::string_view save_key, std::string_view save_value) {
    if (!IsStorableKey(save_key, "set_string"))
        return;
    // The file cannot hold such text: it would decode no more, and the earlier value stays.
    if (!IsValidUtf8(save_value)) {
        engine::Log::Error("SaveSystem: set_string: the text for " + std::string(save_key) +
                           " is not UTF-8 and was refused");
        return;
    }
    const std::string key(save_key);
    const std::string value(save_value);
    if (StoreIfChanged(*m_record.mutable_string_save_data(), key, value))
        Diagnostic("SaveSystem: set_string: New string KVP: " + key + "::" + value);
}

// ---- Vectors and transforms ----

engine::Vector3 SavedDataManager::PlayerSave::get_vector3(std::string_view save_key_base,
                                                          engine::Vector3 default_value) const {
    // Each component falls back on its own: if only "X" and "Z" are stored, y comes from
    // default_value.
    return {get_float(Key(save_key_base, "X"), default_value.x),
            get_float(Key(save_key_base, "Y"), default_value.y),
            get_float(Key(save_key_base, "Z"), default_value.z)};
}

void SavedDataManager::PlayerSave::set_vector3(std::string_view save_key_base, engine::Vector3 vector) {
    // Must be checked here: with a suffix added the key is no longer empty, so set_float would
    // accept plain "X", "Y" and "Z".
    if (save_key_base.empty())
        return;
    // Components are checked one by one, so one that is NaN or infinite keeps its earlier value
    // while the others are written.
    set_float(Key(save_key_base, "X"), vector.x);
    set_float(Key(save_key_base, "Y"), vector.y);
    set_float(Key(save_key_base, "Z"), vector.z);
}

engine::Vector3 SavedDataManager::PlayerSave::get_position(std::string_view save_key_base,
                                                           engine::Vector3 default_value) const {
    // The "T" goes before the component letter, so the position of "coin" is read from "coinTX",
    // "coinTY" and "coinTZ". Rotation uses "R" and scale "S" in the same way.
    return get_vector3(Key(save_key_base, "T"), default_value);
}

engine::Vector3 SavedDataManager::PlayerSave::get_position(std::string_view save_key_base) const {
    return get_position(save_key_base, engine::Vector3());
}

engine::Vector3 SavedDataManager::PlayerSave::get_rotation(std::string_view save_key_base,
                                                           engine::Vector3 default_value) const {
    return get_vector3(Key(save_key_base, "R"), default_value);
}

engine::Vector3 SavedDataManager::PlayerSave::get_rotation(std::string_view save_key_base) const {
    return get_rotation(save_key_base, engine::Vector3());
}

engine::Vector3 SavedDataManager::PlayerSave::get_scale(std::string_view save_key_base,
                                                        engine::Vector3 default_value) const {
    return get_vector3(Key(save_key_base, "S"), default_value);
}

engine::Vector3 SavedDataManager::PlayerSave::get_scale(std::string_view save_key_base) const {
    // An unstored scale defaults to 1 on each axis, unlike position and rotation, because a zero
    // scale would collapse the object.
    return get_scale(save_key_base, engine::Vector3(1, 1, 1));
}

void SavedDataManager::PlayerSave::set_position(std::string_view save_key_base, engine::Vector3 position) {
    // Guards the bare base here, since set_vector3 would receive "T" and no longer see that it was
    // empty.
    if (!save_key_base.empty())
        set_vector3(Key(save_key_base, "T"), position);
}

void SavedDataManager::PlayerSave::set_rotation(std::string_view save_key_base, engine::Vector3 rotation) {
    if (!save_key_base.empty())
        set_vector3(Key(save_key_base, "R"), rotation);
}

void SavedDataManager::PlayerSave::set_scale(std::string_view save_key_base, engine::Vector3 scale) {
    if (!save_key_base.empty())
        set_vector3(Key(save_key_base, "S"), scale);
}

void SavedDataManager::PlayerSave::get_position(std::string_view save_key_base, engine::Transform* transform,
                                                const engine::Transform* default_transform) const {
    if (transform == nullptr) {
        Diagnostic("SaveSystem: get_position: transform is invalid!");
        return;
    }
    // The default is read before the transform is changed, so passing the same transform for both
    // keeps its current value for components that are not stored.
    const engine::Vector3 fallback = default_transform ? default_transform->position() : engine::Vector3();
    transform->set_position(get_position(save_key_base, fallback));
}

void SavedDataManager::PlayerSave::get_rotation(std::string_view save_key_base, engine::Transform* transform,
                                                const engine::Transform* default_transform) const {
    if (transform == nullptr) {
        Diagnostic("SaveSystem: get_rotation: transform is invalid!");
        return;
    }
    // Rotation is kept as three Euler angles, matching set_transform, so the defaults are read in
    // that form too.
    const engine::Vector3 fallback = default_transform ? default_transform->eulerAngles() : engine::Vector3();
    transform->set_eulerAngles(get_rotation(save_key_base, fallback));
}

void SavedDataManager::PlayerSave::get_scale(std::string_view save_key_base, engine::Transform* transform,
                                             const engine::Transform* default_transform) const {
    if (transform == nullptr) {
        Diagnostic("SaveSystem: get_scale: transform is invalid!");
        return;
    }
    const engine::Vector3 fallback =
        default_transform ? default_transform->localScale() : engine::Vector3(1, 1, 1);
    transform->set_localScale(get_scale(save_key_base, fallback));
}

void SavedDataManager::PlayerSave::get_transform(std::string_view save_key_base, engine::Transform* transform,
                                                 const engine::Transform* default_transform) const {
    // Each part handles a null transform itself, so a null here writes three diagnostics and
    // changes nothing.
    get_position(save_key_base, transform, default_transform);
    get_rotation(save_key_base, transform, default_transform);
    get_scale(save_key_base, transform, default_transform);
}

void SavedDataManager::PlayerSave::set_transform(std::string_view save_key_base,
                                                 const engine::Transform* transform) {
    if (transform == nullptr || save_key_base.empty())
        return;
    // Writes nine floats, "TX" to "SZ" after the base. World position is paired with local scale,
    // and get_transform restores them the same way.
    set_position(save_key_base, transform->position());
    set_rotation(save_key_base, transform->eulerAngles());
    set_scale(save_key_base, transform->localScale());
}

// ---- Dates ----

std::string SavedDataManager::PlayerSave::DateToText(engine::DateTime date) {
    return std::to_string(date.ToBinary());
}

std::optional<std::int64_t> SavedDataManager::PlayerSave::ParseDateValue(std::string_view text) {
    // Checks only that the text is a number that fits. Whether the number is a date is decided
    // later by FromBinary, so callers must be ready for its exception.
    const std::optional<long long> value = engine::NumberFormat::ParseLong(text);
    if (!value)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

engine::DateTime SavedDataManager::PlayerSave::get_date(std::string_view save_key,
                                                        engine::DateTime default_date) const {
    if (save_key.empty()) {
        engine::Log::Error("SaveSystemHelper: Constructor: save_key is invalid!");
        return default_date;
    }
    // Returns default_date unchanged when no map has the key, without a round trip through text.
    if (!has_key(save_key, SaveKeyType::Other))
        return default_date;
    // The key may exist in another map only, for instance as an int; get_string then returns the
    // text of default_date, which leads back to that default.
    const std::optional<std::int64_t> value = ParseDateValue(get_string(save_key, DateToText(default_date)));
    if (!value)
        return default_date;
    try {
        return engine::DateTime::FromBinary(*value);
    } catch (const std::exception& error) {
        engine::Log::Error(
            "SaveSystemHelper: Constructor: SaveSystemHelper starting up. Unable to get date from key, " +
            std::string(save_key) + ": " + error.what());
        return default_date;
    }
}

void SavedDataManager::PlayerSave::set_date(std::string_view key, engine::DateTime date) {
    // The empty-key and UTF-8 checks come from set_string, so a refused key leaves the earlier
    // date in place.
    set_string(key, DateToText(date));
}

// ---- Keys ----

bool SavedDataManager::PlayerSave::HasAnyKey(const std::string& key) const {
    // The maps are independent, so one key may be in several of them; a match in any one is
    // enough.
    return m_record.int_save_data().contains(key) || m_record.float_save_data().contains(key) ||
           m_record.double_save_data().contains(key) || m_record.string_save_data().contains(key);
}

void SavedDataManager::PlayerSave::RemoveFromEveryMap(const std::string& key) {
    // Erasing an absent key does nothing, so callers need not know which map holds the value.
    m_record.mutable_int_save_data()->erase(key);
    m_record.mutable_float_save_data()->erase(key);
    m_record.mutable_double_save_data()->erase(key);
    m_record.mutable_string_save_data()->erase(key);
}

bool SavedDataManager::PlayerSave::HasVector3(const std::string& base) const {
    // A vector counts as present only with all three components, although get_vector3 also accepts
    // a partial one and fills it from the default.
    return HasAnyKey(Key(base, "X")) && HasAnyKey(Key(base, "Y")) && HasAnyKey(Key(base, "Z"));
}

void SavedDataManager::PlayerSave::DeleteVector3(const std::string& base) {
    RemoveFromEveryMap(Key(base, "X"));
    RemoveFromEveryMap(Key(base, "Y"));
    RemoveFromEveryMap(Key(base, "Z"));
}

std::size_t SavedDataManager::PlayerSave::StoredKeyCount() const {
    // A key present in two maps counts twice, so the sum may exceed the number of distinct keys
    // but never falls below it. The bit-array limits rely on that.
    return m_record.int_save_data().size() + m_record.float_save_data().size() +
           m_record.double_save_data().size() + m_record.string_save_data().size();
}

void SavedDataManager::PlayerSave::RemoveBitArrayParts(const std::string& key, int parts) {
    // Takes whichever way is shorter: 3 parts among 10 stored keys means trying 3 names, while a
    // stored length claiming a million parts among 10 keys means checking those 10 instead.
    if (static_cast<std::size_t>(parts) <= StoredKeyCount()) {
        for (int i = 0; i < parts; ++i)
            RemoveFromEveryMap(BitArrayPartKey(key, i));
        return;
    }
    // A stored length far beyond the keys there (a damaged or hostile file): look only at the keys
    // that exist instead of trying each of up to 67 million part names.
    std::vector<std::string> found;
    // Names are gathered first and erased afterwards, because erasing from a map while iterating
    // over it would invalidate the loop's iterator.
    const auto collect = [&](const auto& map) {
        for (const auto& [candidate, value] : map)
            if (IsBitArrayPartKey(candidate, key, parts))
                found.push_back(candidate);
    };
    collect(m_record.int_save_data());
    collect(m_record.float_save_data());
    collect(m_record.double_save_data());
    collect(m_record.string_save_data());
    // A part held in two maps is listed twice; its second removal finds nothing and does no harm.
    for (const std::string& part : found)
        RemoveFromEveryMap(part);
}

int SavedDataManager::PlayerSave::BitArrayPartCount(std::string_view save_key) const {
    // Bits are packed 32 to a part and rounded up: 32 bits need 1 part and 33 need 2. The 64-bit
    // type keeps bits + 31 from overflowing near the int maximum. A missing, zero or negative
    // length gives 0 parts.
    const std::int64_t bits = get_int(Key(save_key, "len"), 0);
    return bits <= 0 ? 0 : static_cast<int>((bits + 31) / 32);
}

bool SavedDataManager::PlayerSave::has_key(std::string_view save_key, SaveKeyType type) const {
    // Has to come before any suffix is added, because "len" or "TX" would turn an empty key into a
    // usable one.
    if (!IsValidKey(save_key, "has_key"))
        return false;
    const std::string key(save_key);
    switch (type) {
        case SaveKeyType::Other:
            return HasAnyKey(key);
        case SaveKeyType::BitArray: {
            const int parts = BitArrayPartCount(key);
            // Every part is a key of its own, so a stored length beyond the keys there cannot hold.
            if (parts == 0 || static_cast<std::size_t>(parts) > StoredKeyCount())
                return false;
            // Reports the array only when no part is missing; the check above has already bounded
            // this loop by the number of stored keys.
            for (int i = 0; i < parts; ++i) {
                if (!HasAnyKey(BitArrayPartKey(key, i)))
                    return false;
            }
            return true;
        }
        case SaveKeyType::Vector3:
            return HasVector3(key);
        case SaveKeyType::Transform:
            // Requires all nine components; a transform saved with only its position is found as
            // Position, not as Transform.
            return HasVector3(key + "T") && HasVector3(key + "R") && HasVector3(key + "S");
        case SaveKeyType::Position:
            return HasVector3(key + "T");
        case SaveKeyType::Rotation:
            return HasVector3(key + "R");
        case SaveKeyType::Scale:
            return HasVector3(key + "S");
    }
    return false;
}

void SavedDataManager::PlayerSave::delete_key(std::string_view save_key, SaveKeyType type) {
    if (!IsValidKey(save_key, "delete_key"))
        return;
    const std::string key(save_key);
    switch (type) {
        case SaveKeyType::Other:
            RemoveFromEveryMap(key);
            return;
        case SaveKeyType::BitArray: {
            // The part count comes from the "len" entry, so it must be read, and the parts
            // removed, before that entry goes. Without it, the remaining parts could no longer be
            // found.
            const int parts = BitArrayPartCount(key);
            if (parts == 0)
                return;
            RemoveBitArrayParts(key, parts);
            RemoveFromEveryMap(key + "len");
            return;
        }
        case SaveKeyType::Vector3:
            DeleteVector3(key);
            return;
        case SaveKeyType::Transform:
            // Unlike has_key, deletion does not need a complete set: whichever of the nine
            // components exist are removed.
            DeleteVector3(key + "T");
            DeleteVector3(key + "R");
            DeleteVector3(key + "S");
            return;
        case SaveKeyType::Position:
            DeleteVector3(key + "T");
            return;
        case SaveKeyType::Rotation:
            DeleteVector3(key + "R");
            return;
        case SaveKeyType::Scale:
            DeleteVector3(key + "S");
            return;
    }
}

void SavedDataManager::PlayerSave::delete_transform(std::string_view save_key_base_string) {
    if (save_key_base_string.empty())
        return;
    // Equivalent to delete_key with Transform, except that an empty base is ignored without a
    // diagnostic.
    delete_transform_position(save_key_base_string);
    delete_transform_rotation(save_key_base_string);
    delete_transform_scale(save_key_base_string);
}

void SavedDataManager::PlayerSave::delete_transform_position(std::string_view save_key_base_string) {
    // An empty base would otherwise delete the unrelated keys "TX", "TY" and "TZ".
    if (!save_key_base_string.empty())
        DeleteVector3(Key(save_key_base_string, "T"));
}

void SavedDataManager::PlayerSave::delete_transform_rotation(std::string_view save_key_base_string) {
    if (!save_key_base_string.empty())
        DeleteVector3(Key(save_key_base_string, "R"));
}

void SavedDataManager::PlayerSave::delete_transform_scale(std::string_view save_key_base_string) {
    if (!save_key_base_string.empty())
        DeleteVector3(Key(save_key_base_string, "S"));
}

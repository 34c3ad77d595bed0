#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlayerSave.pb.h"
#include "data/rows/UpgradeType.h"
#include "data/save/SaveKeyType.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Math.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Transform;
}

/// The save record: the numbered fields of every subsystem (reached through `record()`) and the
/// typed key-value store over its four maps. Empty keys, NaN and infinite floats and absent
/// transforms are refused; a write of the value already stored does not touch the map.
class SavedDataManager::PlayerSave {
public:
    using Record = coinpusher::save::PlayerSave;

    /// A new player's record (no save file existed): `Initialize` gives it the new-record values.
    PlayerSave() : m_is_new_record(true) {}
    /// A record read from a file: `Initialize` only completes it.
    explicit PlayerSave(Record loaded) : m_record(std::move(loaded)) {}

    Record& record() { return m_record; }
    const Record& record() const { return m_record; }
    bool isNewRecord() const { return m_is_new_record; }

    /// Completes the record after a load: new-record values (only for a new player), every upgrade
    /// type present in both upgrade maps, and the one-time copy of the legacy upgrade map.
    void Initialize();
    /// Removes what the typed store never writes and a file may still hold (a NaN or infinite
    /// float or double), so that one bad value costs only its own key. Returns the keys removed.
    std::vector<std::string> RefuseUnstorableValues();
    void OnAfterDeserialize() { Initialize(); }
    void OnBeforeSerialize() {}

    /// The date kept in `LastRegenCalculationTime`; the zero date when it holds no valid date.
    engine::DateTime GetLastRegenCalculationTime() const;
    /// The stored level of `upgradeType` clamped to 0..maxValue (and stored back); false and 0 when
    /// the type has no entry.
    bool GetPlayerUpgradeLevel(UpgradeType upgradeType, int maxValue, int& result);

    // Typed values.
    int get_int(std::string_view save_key, int default_value) const;
    bool get_bool(std::string_view save_key, bool default_value) const;
    float get_float(std::string_view save_key, float default_value) const;
    std::string get_string(std::string_view save_key, std::string_view default_value) const;
    void set_int(std::string_view save_key, int save_value);
    void set_bool(std::string_view save_key, bool save_value);
    void set_float(std::string_view save_key, float save_value);
    /// A default-constructed view (an absent text) stores the empty text.
    void set_string(std::string_view save_key, std::string_view save_value);

    // Vectors and transforms, one float per component under base + "X", "Y", "Z".
    engine::Vector3 get_vector3(std::string_view save_key_base, engine::Vector3 default_value) const;
    void set_vector3(std::string_view save_key_base, engine::Vector3 vector);
    engine::Vector3 get_position(std::string_view save_key_base, engine::Vector3 default_value) const;
    engine::Vector3 get_position(std::string_view save_key_base) const;
    engine::Vector3 get_rotation(std::string_view save_key_base, engine::Vector3 default_value) const;
    engine::Vector3 get_rotation(std::string_view save_key_base) const;
    engine::Vector3 get_scale(std::string_view save_key_base, engine::Vector3 default_value) const;
    engine::Vector3 get_scale(std::string_view save_key_base) const;
    void set_position(std::string_view save_key_base, engine::Vector3 position);
    void set_rotation(std::string_view save_key_base, engine::Vector3 rotation);
    void set_scale(std::string_view save_key_base, engine::Vector3 scale);
    /// Set the transform's world position, Euler angles or local scale from the stored vector; the
    /// default comes from `default_transform` when given. A null transform is refused.
    void get_position(std::string_view save_key_base, engine::Transform* transform,
                      const engine::Transform* default_transform = nullptr) const;
    void get_rotation(std::string_view save_key_base, engine::Transform* transform,
                      const engine::Transform* default_transform = nullptr) const;
    void get_scale(std::string_view save_key_base, engine::Transform* transform,
                   const engine::Transform* default_transform = nullptr) const;
    void get_transform(std::string_view save_key_base, engine::Transform* transform,
                       const engine::Transform* default_transform = nullptr) const;
    /// Stores world position, Euler angles and local scale; a null transform does nothing.
    void set_transform(std::string_view save_key_base, const engine::Transform* transform);

    // Dates, kept as the decimal text of their 64-bit value.
    engine::DateTime get_date(std::string_view save_key, engine::DateTime default_date) const;
    void set_date(std::string_view key, engine::DateTime date);

    // Keys, by the layout a value occupies.
    bool has_key(std::string_view save_key, SaveKeyType type) const;
    void delete_key(std::string_view save_key, SaveKeyType type);
    void delete_transform(std::string_view save_key_base_string);
    void delete_transform_position(std::string_view save_key_base_string);
    void delete_transform_rotation(std::string_view save_key_base_string);
    void delete_transform_scale(std::string_view save_key_base_string);

    /// The diagnostic switch of the store's logs (the game's "show saved data log" setting).
    static void SetShowSavedDataLog(bool on);
    static bool ShowSavedDataLog();
    /// Called with true when a new record is created (the host's notification switch).
    static void SetNotificationSwitch(std::function<void(bool)> notificationSwitch);

    /// Decimal text of a date's 64-bit value, and its inverse (nullopt for text that is no number;
    /// throws std::invalid_argument for a number that is no date).
    static std::string DateToText(engine::DateTime date);
    static std::optional<std::int64_t> ParseDateValue(std::string_view text);

private:
    bool IsValidKey(std::string_view save_key, std::string_view operation) const;
    /// IsValidKey, and the key is UTF-8 (the file's map keys must be).
    bool IsStorableKey(std::string_view save_key, std::string_view operation) const;
    void ApplyNewRecordValues();
    void CompleteUpgradeMaps();
    bool HasAnyKey(const std::string& key) const;
    void RemoveFromEveryMap(const std::string& key);
    bool HasVector3(const std::string& base) const;
    void DeleteVector3(const std::string& base);
    int BitArrayPartCount(std::string_view save_key) const;
    std::size_t StoredKeyCount() const;
    void RemoveBitArrayParts(const std::string& key, int parts);

    Record m_record;
    bool m_is_new_record = false;
    bool m_new_values_applied = false;
};

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Storage behind `PlayerPrefs`: typed values under text keys, made durable by `Save`.
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    virtual int GetInt(std::string_view key, int default_value) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float default_value) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view default_value) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Makes every change durable; false (and a logged error) when that failed.
    virtual bool Save() = 0;
    /// Takes the changes made since the last save and returns what commits them, for a thread
    /// that writes saves. By default the changes are committed at once and the result kept.
    virtual std::function<bool()> TakeCommit() {
        const bool saved = Save();
        return [saved] { return saved; };
    }
    /// What the backend had to recover when it was opened (a store restored from its backup, a
    /// damaged store started over), once; empty when it opened cleanly.
    virtual std::string TakeRecoveryReport() { return {}; }
    /// The integer that the backend's own backup copy holds under `key`, when it keeps one and
    /// the entry there is a readable integer: what a damaged entry of the live store falls back to.
    virtual std::optional<int> BackupInt(std::string_view /*key*/) const { return std::nullopt; }
};

}  // namespace engine

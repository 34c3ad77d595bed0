#pragma once
#include <string>

namespace engine {

/// Storage behind `PlayerPrefs`: typed values under text keys, made durable by `Save`.
class PreferenceBackend {
public:
    virtual ~PreferenceBackend() = default;
    virtual int GetInt(const std::string& key, int default_value) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual float GetFloat(const std::string& key, float default_value) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& default_value) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    /// Makes every change durable; false (and a logged error) when that failed.
    virtual bool Save() = 0;
};

}  // namespace engine

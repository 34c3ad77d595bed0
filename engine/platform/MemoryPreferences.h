#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/platform/PreferenceBackend.h"

namespace engine {

/// Preferences kept in memory only: the default before a store is opened, and for tests.
class MemoryPreferences final : public PreferenceBackend {
public:
    int GetInt(const std::string& key, int default_value) const override;
    void SetInt(const std::string& key, int value) override { m_values[key] = value; }
    float GetFloat(const std::string& key, float default_value) const override;
    void SetFloat(const std::string& key, float value) override { m_values[key] = value; }
    std::string GetString(const std::string& key, const std::string& default_value) const override;
    void SetString(const std::string& key, const std::string& value) override { m_values[key] = value; }
    bool HasKey(const std::string& key) const override { return m_values.count(key) != 0; }
    void DeleteKey(const std::string& key) override { m_values.erase(key); }
    void DeleteAll() override { m_values.clear(); }
    bool Save() override { return true; }

private:
    std::map<std::string, std::variant<int, float, std::string>> m_values;
};

}  // namespace engine

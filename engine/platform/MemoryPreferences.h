/*
 * Holds each preference as a variant in one ordered map, where the setters, HasKey and the
 * deletions work directly; the typed getters do the same lookup but also check the stored type.
 */
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/PreferenceBackend.h"

namespace engine {

/// Preferences kept in memory only: the default before a store is opened, and for tests.
class MemoryPreferences final : public PreferenceBackend {
public:
    int GetInt(std::string_view key, int default_value) const override;
    // Assignment replaces the old value together with its type, so a key holds one type at a time.
    void SetInt(std::string_view key, int value) override { m_values[std::string(key)] = value; }
    float GetFloat(std::string_view key, float default_value) const override;
    void SetFloat(std::string_view key, float value) override { m_values[std::string(key)] = value; }
    std::string GetString(std::string_view key, std::string_view default_value) const override;
    void SetString(std::string_view key, std::string_view value) override {
        m_values[std::string(key)] = std::string(value);
    }
    bool HasKey(std::string_view key) const override { return m_values.find(key) != m_values.end(); }
    void DeleteKey(std::string_view key) override {
        if (auto it = m_values.find(key); it != m_values.end())
            m_values.erase(it);
    }
    void DeleteAll() override { m_values.clear(); }
    // There is nothing to write, so saving cannot fail.
    bool Save() override { return true; }

private:
    // std::less<> lets find compare a string_view with the stored strings without building a
    // std::string.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> m_values;
};

}  // namespace engine

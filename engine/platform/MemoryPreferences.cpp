/*
 * Answers typed reads from a map of variants: the key is looked up first, then std::get_if asks
 * for the wanted type, so a missing key and a value stored under another type both give the
 * caller's default.
 */
#include "engine/platform/MemoryPreferences.h"

namespace engine {

int MemoryPreferences::GetInt(std::string_view key, int default_value) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return default_value;
    // Nothing is converted: after SetFloat("x", 2.0f), GetInt("x", 7) gives 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : default_value;
}

float MemoryPreferences::GetFloat(std::string_view key, float default_value) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return default_value;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : default_value;
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view default_value) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::string(default_value);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(default_value);
}

}  // namespace engine

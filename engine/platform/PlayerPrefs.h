#pragma once
#include <string>
#include <string_view>

#include "engine/platform/PreferenceBackend.h"

namespace engine {

/// The game's preference store, named as the game calls it. Reads and writes go to the bound backend
/// (the SQLite store in the game, memory in tests); an unbound facade uses a process-wide memory store.
/// Reading a key stored with another type gives the default.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int default_value = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float default_value = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view default_value = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();

    /// Binds `backend` (not owned; null restores the memory store). Returns the previous one.
    static PreferenceBackend* Bind(PreferenceBackend* backend);
    static PreferenceBackend& Backend();
};

}  // namespace engine

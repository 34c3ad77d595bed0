#pragma once
#include <string>

#include "engine/platform/PreferenceBackend.h"

namespace engine {

/// The game's preference store, named as the game calls it. Reads and writes go to the bound backend
/// (the SQLite store in the game, memory in tests); an unbound facade uses a process-wide memory store.
/// Reading a key stored with another type gives the default.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int default_value = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float default_value = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& default_value = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();

    /// Binds `backend` (not owned; null restores the memory store). Returns the previous one.
    static PreferenceBackend* Bind(PreferenceBackend* backend);
    static PreferenceBackend& Backend();
};

}  // namespace engine

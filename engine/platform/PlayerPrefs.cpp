#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/MemoryPreferences.h"

namespace engine {
namespace {
PreferenceBackend* g_bound = nullptr;
MemoryPreferences& Fallback() {
    static MemoryPreferences prefs;
    return prefs;
}
}  // namespace

PreferenceBackend& PlayerPrefs::Backend() {
    return g_bound ? *g_bound : Fallback();
}

PreferenceBackend* PlayerPrefs::Bind(PreferenceBackend* backend) {
    PreferenceBackend* previous = g_bound;
    g_bound = backend;
    return previous;
}

int PlayerPrefs::GetInt(const std::string& key, int d) {
    return Backend().GetInt(key, d);
}
void PlayerPrefs::SetInt(const std::string& key, int v) {
    Backend().SetInt(key, v);
}
float PlayerPrefs::GetFloat(const std::string& key, float d) {
    return Backend().GetFloat(key, d);
}
void PlayerPrefs::SetFloat(const std::string& key, float v) {
    Backend().SetFloat(key, v);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) {
    return Backend().GetString(key, d);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& v) {
    Backend().SetString(key, v);
}
bool PlayerPrefs::HasKey(const std::string& key) {
    return Backend().HasKey(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Backend().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Backend().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Backend().Save();
}

}  // namespace engine

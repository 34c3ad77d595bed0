/*
 * Forwards each static call to the backend chosen at that moment: the bound one, or a memory store
 * when none is bound.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/MemoryPreferences.h"

namespace engine {
namespace {
// Not owned: a backend must outlive its binding.
PreferenceBackend* g_bound = nullptr;
MemoryPreferences& Fallback() {
    // Created on first use and kept across bindings, so its values are there again after
    // Bind(nullptr).
    static MemoryPreferences prefs;
    return prefs;
}
}  // namespace

PreferenceBackend& PlayerPrefs::Backend() {
    // Binding moves no data: values written while unbound stay in the memory store and are not
    // seen through a backend bound later.
    return g_bound ? *g_bound : Fallback();
}

PreferenceBackend* PlayerPrefs::Bind(PreferenceBackend* backend) {
    PreferenceBackend* previous = g_bound;
    g_bound = backend;
    return previous;
}

int PlayerPrefs::GetInt(std::string_view key, int d) {
    return Backend().GetInt(key, d);
}
void PlayerPrefs::SetInt(std::string_view key, int v) {
    Backend().SetInt(key, v);
}
float PlayerPrefs::GetFloat(std::string_view key, float d) {
    return Backend().GetFloat(key, d);
}
void PlayerPrefs::SetFloat(std::string_view key, float v) {
    Backend().SetFloat(key, v);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view d) {
    return Backend().GetString(key, d);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view v) {
    Backend().SetString(key, v);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Backend().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Backend().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Backend().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Backend().Save();
}

}  // namespace engine

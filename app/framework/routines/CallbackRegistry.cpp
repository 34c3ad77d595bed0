/*
 * Stores callbacks in a vector of name and function pairs and finds them by linear search. A name
 * occurs at most once, because registering it again replaces the function in its old place.
 */
#include "app/framework/routines/CallbackRegistry.h"

#include <algorithm>

void CallbackRegistry::register_callback(const std::string& name, CallbackRegistryDelegate callback) {
    for (auto& [key, stored] : m_callbacks) {
        if (key == name) {
            stored = std::move(callback);
            return;
        }
    }
    m_callbacks.emplace_back(name, std::move(callback));
}

// An unknown name is ignored. A name registered again after removal goes to the end of the order.
void CallbackRegistry::unregister_callback(const std::string& name) {
    std::erase_if(m_callbacks, [&](const auto& entry) { return entry.first == name; });
}

bool CallbackRegistry::call(const std::string& name, int index, engine::GameObject* object) {
    auto it = std::find_if(m_callbacks.begin(), m_callbacks.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == m_callbacks.end())
        return false;
    CallbackRegistryDelegate callback = it->second;  // a callback may unregister itself
    // An entry without a callback still counts as found, so false means only that the name is
    // missing.
    if (callback)
        callback(index, object);
    return true;
}

std::vector<std::string> CallbackRegistry::callbacks() const {
    std::vector<std::string> names;
    names.reserve(m_callbacks.size());
    for (const auto& entry : m_callbacks)
        names.push_back(entry.first);
    return names;
}

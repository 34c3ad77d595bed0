#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/framework/routines/ICallbackRegistry.h"

/// A named table of callbacks; names keep the order in which they were first registered.
class CallbackRegistry : public ICallbackRegistry {
public:
    /// Stores `callback` under `name`, replacing one stored before.
    void register_callback(const std::string& name, CallbackRegistryDelegate callback);
    void unregister_callback(const std::string& name);
    /// False when `name` is not registered; else runs the callback (when set) and answers true.
    bool call(const std::string& name, int index, engine::GameObject* object) override;
    /// The registered names.
    std::vector<std::string> callbacks() const;

private:
    std::vector<std::pair<std::string, CallbackRegistryDelegate>> m_callbacks;
};

#pragma once
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

/// A callback of a registry: an index and a scene object.
using CallbackRegistryDelegate = std::function<void(int index, engine::GameObject* object)>;

/// Something that can call a named callback.
class ICallbackRegistry {
public:
    virtual ~ICallbackRegistry() = default;
    virtual bool call(const std::string& name, int index, engine::GameObject* object) = 0;
};

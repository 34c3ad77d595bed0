#pragma once
#include <string>

#include "app/framework/helpers/TypeName.h"
#include "engine/core/Core.h"

/// Scene manager base: the first instance of T that the engine creates registers itself as
/// `Instance`; a later one logs the duplicate message and removes its whole object at once.
template <class T>
class MSingletonComponent : public engine::Component {
public:
    MSingletonComponent()
        : singletonError(
              "Mutiple instance of {0} create.There can be only one. This instance will be Destroy") {}
    MSingletonComponent(const MSingletonComponent& other)
        : engine::Component(other), singletonError(other.singletonError) {}

    /// The registered instance, or null; never searches.
    static T* Instance() { return instance.get(); }
    static void set_Instance(T* value) { instance = value; }

    void Awake() final { OnCreated(); }
    void OnDestroy() final { OnDestroyed(); }

protected:
    /// Creation hook: registers this instance or destroys a duplicate. Returns false for a duplicate.
    virtual bool OnCreated() {
        T* self = static_cast<T*>(this);
        T* current = instance.get();
        if (current && current != self) {
            std::string message = singletonError;
            auto at = message.find("{0}");
            if (at != std::string::npos)
                message.replace(at, 3, SimpleTypeName<T>());
            engine::Log::Error(message);
            engine::Object::DestroyImmediate(gameObject());
            return false;
        }
        instance = self;
        return true;
    }
    /// Destruction hook: clears the instance only when it is this component.
    virtual void OnDestroyed() {
        if (instance.get() == static_cast<T*>(this))
            instance.reset();
    }

    std::string singletonError;

private:
    static inline engine::Handle<T> instance;
};

/*
 * Keeps the first component of type T that wakes as the shared instance and schedules the object
 * of any later one for destruction. Quitting clears the handle only from the registered component,
 * so a duplicate cannot unregister it.
 */
#pragma once
#include "app/framework/helpers/TypeName.h"
#include "engine/core/Core.h"

/// Scene singleton kept across scene loads: registers, survives loads, then runs `Init`.
template <class T>
class SingletonDontDestroy : public engine::Component {
public:
    static T* Instance() { return s_instance.get(); }

    void Awake() override { RegisterOrDestroy(); }
    void OnApplicationQuit() override {
        if (s_instance.get() == static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
            s_instance.reset();
        }
    }

protected:
    virtual void Init() {}
    // Calling this again on the registered instance matches neither branch, so Init does not run
    // twice.
    void RegisterOrDestroy() {
        if (!s_instance) {
            // Registered before Init so that code run from Init can already use Instance().
            s_instance = static_cast<T*>(this);
            if (gameObject()->scene())
                gameObject()->scene()->DontDestroyOnLoad(gameObject());
            Init();
        } else if (s_instance.get() != static_cast<T*>(this)) {
            engine::Log::Warning(s_instance->gameObject()->name() + "already created, destroy this new one!");
            engine::Object::Destroy(gameObject());
        }
    }
    static inline engine::Handle<T> s_instance;
};

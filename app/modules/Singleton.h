#pragma once
#include "app/framework/helpers/TypeName.h"
#include "engine/core/Core.h"

/// Scene singleton: registers on creation and runs `InitOnCreate`; a duplicate warns and removes its
/// object. `Instance` never creates. On quit the instance removes its object.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return s_instance.get(); }

    void Awake() override {
        if (!s_instance) {
            s_instance = static_cast<T*>(this);
            InitOnCreate();
        } else if (s_instance.get() != static_cast<T*>(this)) {
            engine::Log::Warning(s_instance->gameObject()->name() + "already created, destroy this new one!");
            engine::Object::Destroy(gameObject());
        }
    }
    void OnApplicationQuit() override { HandleQuit(); }

protected:
    virtual void InitOnCreate() = 0;
    void HandleQuit() {
        if (s_instance.get() == static_cast<T*>(this)) {
            engine::Object::Destroy(gameObject());
            s_instance.reset();
        }
    }
    static inline engine::Handle<T> s_instance;
};

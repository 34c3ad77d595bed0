/*
 * Resolves one component of type T on demand: Instance() returns the registered handle, or adopts
 * a component found in the scene, or builds a new object for it. Awake fills the handle only while
 * it is empty, so the first to wake wins.
 */
#pragma once
#include "app/framework/helpers/TypeName.h"
#include "engine/core/Core.h"

/// Find-or-create scene singleton kept across scene loads. A second component is not destroyed.
template <class T>
class ComponentSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!s_instance) {
            engine::Engine* engine = engine::Engine::Current();
            // Nothing is stored without an engine, so a later call tries again.
            if (!engine)
                return nullptr;
            T* found = engine->scene().FindObjectOfType<T>();
            if (!found) {
                engine::GameObject* go = engine->scene().CreateGameObject(SimpleTypeName<T>());
                found = go->AddComponent<T>();
            }
            s_instance = found;
            if (found)
                engine->scene().DontDestroyOnLoad(found->gameObject());
        }
        return s_instance.get();
    }
    void Awake() override {
        if (!s_instance)
            s_instance = static_cast<T*>(this);
    }

private:
    static inline engine::Handle<T> s_instance;
};

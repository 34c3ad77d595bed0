#pragma once
#include "app/modules/SingletonDontDestroy.h"

/// Scene singleton that creates its own object ("_AutoCreate") when first asked.
template <class T>
class SingletonAutoCreate : public SingletonDontDestroy<T> {
public:
    static T* Instance() {
        using Base = SingletonDontDestroy<T>;
        if (!Base::s_instance) {
            engine::Engine* engine = engine::Engine::Current();
            if (!engine)
                return nullptr;
            T* found = engine->scene().FindObjectOfType<T>();
            if (!found) {
                engine::GameObject* go = engine->scene().CreateGameObject("_AutoCreate");
                found = go->AddComponent<T>();
                if (found)
                    found->RegisterOrDestroy();  // sees its own instance: nothing more happens
            }
            if (found && !Base::s_instance)
                Base::s_instance = found;
        }
        return Base::s_instance.get();
    }
};

#pragma once
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "app/framework/resources/IPoolResource.h"
#include "app/framework/resources/ResourceID.h"
#include "app/framework/resources/ResourceRecords.h"
#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/routines/GameHelperZv.h"
#include "app/modules/Module.h"

/// Loads resources by id (through the catalogue) or by path, clones templates without the clone
/// suffix, and keeps pools of clones per id.
class ResourceManager : public Module<ResourceManager> {
    DECLARE_COMPONENT(ResourceManager)

public:
    static constexpr size_t kPoolCapacity = 50;

    /// The resource of the id as a T: a template (engine::GameObject), a text (std::string), the
    /// catalogue, or a component of a template.
    template <class T>
    T* load(const ResourceID& id) {
        if (!id.IsValid())
            return nullptr;
        ResourceRecords* records = ResourceRecords::Instance();
        if (!records)
            return nullptr;
        auto path = records->get_path(id);
        return path ? load<T>(*path) : nullptr;
    }
    template <class T>
    T* load(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return ResourceRegistry::FindTemplate(path);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return const_cast<std::string*>(ResourceRegistry::FindText(path));
        } else if constexpr (std::is_same_v<T, ResourceRecords>) {
            return ResourceRegistry::FindRecords(path).get();
        } else {
            engine::GameObject* template_object = ResourceRegistry::FindTemplate(path);
            return template_object ? template_object->GetComponent<T>() : nullptr;
        }
    }
    /// Asset bundles are not shipped: always none.
    template <class T>
    T* load_from_asset_bundle(const ResourceID&, const std::string&) {
        return nullptr;
    }
    engine::GameObject* load_template(const ResourceID& id) { return load<engine::GameObject>(id); }
    engine::GameObject* load_template(const std::string& path) { return load<engine::GameObject>(path); }

    /// A plain clone (no pool, no renaming).
    engine::GameObject* create(const engine::GameObject* template_object);
    /// An object of the id, from its pool or newly cloned, under `parent`, with reset locals or the
    /// template's.
    engine::GameObject* create(const ResourceID& id, engine::Transform* parent, bool reset_transform);
    template <class T>
    T* create(const ResourceID& id, engine::Transform* parent, bool reset_transform);
    /// Fills the id's pool with new deactivated clones up to its preload count.
    template <class T>
    void preload(const ResourceID& id, engine::Transform* parent);

    std::vector<engine::Handle<engine::Component>>& fetch_pool_list(int key);
    /// Removes and returns the last live component of the id's pool, or null.
    engine::Component* fetch_pool_resource(int key);
    template <class T>
    T* fetch_pool_resource(const ResourceID& id);
    /// Appends the component to the pool of its id; nothing for none, a non-component, or one already
    /// in the pool.
    void return_to_pool(IPoolResource* resource);

    /// Stops every routine running on the manager.
    void unload_unused_assets_next_frame();
    engine::Routine unload_unused_assets_next_frame_routine();

private:
    engine::GameObject* clone_template(const engine::GameObject* template_object);
    void place(engine::GameObject* object, const ResourceID& id, engine::Transform* parent,
               bool reset_transform);
    template <class T>
    T* clone_with_id(const ResourceID& id);

    std::unordered_map<int, std::vector<engine::Handle<engine::Component>>> m_pool_objects;
};

template <class T>
T* ResourceManager::clone_with_id(const ResourceID& id) {
    engine::GameObject* clone = clone_template(load_template(id));
    if (!clone)
        return nullptr;
    T* component = clone->GetComponent<T>();
    if (!component) {
        engine::Object::DestroyImmediate(clone);
        return nullptr;
    }
    if constexpr (std::is_base_of_v<IPoolResource, T>)
        static_cast<IPoolResource*>(component)->set_ResourceID(id.ID());
    return component;
}

template <class T>
T* ResourceManager::fetch_pool_resource(const ResourceID& id) {
    if (engine::Component* pooled = fetch_pool_resource(id.ID())) {
        if (T* typed = dynamic_cast<T*>(pooled))
            return typed;
        // A pooled object of another type cannot serve here; destroy it rather than leak it.
        engine::Object::Destroy(pooled->gameObject());
    }
    return clone_with_id<T>(id);
}

template <class T>
T* ResourceManager::create(const ResourceID& id, engine::Transform* parent, bool reset_transform) {
    if (!id.IsValid())
        return nullptr;
    T* component = fetch_pool_resource<T>(id);
    if (!component)
        return nullptr;
    component->transform()->SetParent(parent, true);
    place(component->gameObject(), id, nullptr, reset_transform);
    return component;
}

template <class T>
void ResourceManager::preload(const ResourceID& id, engine::Transform* parent) {
    if (!id.IsValid() || id.PreloadCount() <= 0)
        return;
    const int missing = id.PreloadCount() - static_cast<int>(fetch_pool_list(id.ID()).size());
    std::vector<T*> made;
    for (int i = 0; i < missing; ++i) {
        // New clones, not pooled ones: taking from the pool here would leave it short.
        if (T* component = clone_with_id<T>(id)) {
            component->transform()->SetParent(parent, true);
            place(component->gameObject(), id, nullptr, false);
            made.push_back(component);
        }
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        (*it)->gameObject()->SetActive(false);
        fetch_pool_list(id.ID()).push_back(*it);
    }
}

/*
 * Turns a resource id into an object in the scene, reusing a pooled one before cloning the
 * template. Pools are keyed by the integer id and hold handles, so an object destroyed while
 * pooled leaves an empty entry that the next fetch drops. Placement runs last, for reused and new
 * objects alike, so both end with the same kind of local transform.
 */
#include "app/framework/resources/ResourceManager.h"

#include <algorithm>

engine::GameObject* ResourceManager::clone_template(const engine::GameObject* template_object) {
    engine::Engine* engine = engine::Engine::Current();
    if (!template_object || !engine)
        return nullptr;
    engine::GameObject* clone = engine->scene().Instantiate(template_object);
    GameHelperZv::remove_clone_suffix(clone);
    return clone;
}

engine::GameObject* ResourceManager::create(const engine::GameObject* template_object) {
    engine::Engine* engine = engine::Engine::Current();
    if (!template_object || !engine)
        return nullptr;
    return engine->scene().Instantiate(template_object);
}

void ResourceManager::place(engine::GameObject* object, const ResourceID& id, engine::Transform* parent,
                            bool reset_transform) {
    // Parenting comes first so that the locals written below are final, whatever the re-parent did
    // to them. A null parent leaves the current one in place, which the typed create relies on
    // after parenting the component itself.
    if (parent)
        object->transform()->SetParent(parent, true);
    if (reset_transform) {
        GameHelperZv::reset_locals(object->transform());
    } else if (const engine::GameObject* template_object = load_template(id)) {
        GameHelperZv::set_locals(object, template_object);
    }
}

engine::GameObject* ResourceManager::create(const ResourceID& id, engine::Transform* parent,
                                            bool reset_transform) {
    if (!id.IsValid())
        return nullptr;
    engine::GameObject* object = nullptr;
    if (engine::Component* pooled = fetch_pool_resource(id.ID()))
        object = pooled->gameObject();
    else
        object = clone_template(load_template(id));
    if (!object)
        return nullptr;
    place(object, id, parent, reset_transform);
    return object;
}

std::vector<engine::Handle<engine::Component>>& ResourceManager::fetch_pool_list(int key) {
    auto [it, inserted] = m_pool_objects.try_emplace(key);
    // The capacity is reserved once per id and is no limit: a pool can grow past it.
    if (inserted)
        it->second.reserve(kPoolCapacity);
    return it->second;
}

engine::Component* ResourceManager::fetch_pool_resource(int key) {
    auto& pool = fetch_pool_list(key);
    while (!pool.empty()) {
        engine::Component* component = pool.back().get();
        // Popped before the check, so dead entries leave the pool too: with [A, destroyed B], B is
        // dropped and A is returned.
        pool.pop_back();
        if (component)
            return component;  // destroyed entries are skipped
    }
    return nullptr;
}

void ResourceManager::return_to_pool(IPoolResource* resource) {
    auto* component = dynamic_cast<engine::Component*>(resource);
    if (!component)
        return;
    auto& pool = fetch_pool_list(resource->ResourceID());
    // A second entry for one object would let two later fetches hand it to two users.
    if (std::find(pool.begin(), pool.end(), engine::Handle<engine::Component>(component)) != pool.end()) {
        engine::Log::Warning("ResourceManager.return_to_pool: " + component->object_name() +
                             " is already pooled");
        return;
    }
    pool.push_back(component);
}

void ResourceManager::unload_unused_assets_next_frame() {
    StopAllCoroutines();
}

engine::Routine ResourceManager::unload_unused_assets_next_frame_routine() {
    co_await engine::WaitForEndOfFrame{};
    // Templates live in the resource registry for the whole run: there is nothing to unload.
}

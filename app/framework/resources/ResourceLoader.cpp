/*
 * Creates one resource instance on demand, keeps it for reuse, and hides or destroys it on unload.
 * Loaders register by object name in a shared map, which the lookups by id and by name search.
 * load() may subscribe to the machine closed event, whose listener forces the instance to be
 * destroyed instead of hidden. Unloading runs at once or at the end of the frame, and both ways
 * end in unload_internal.
 */
#include "app/framework/resources/ResourceLoader.h"

#include "app/framework/resources/ResourceManager.h"
#include "app/framework/resources/Utility.h"

std::map<std::string, engine::Handle<ResourceLoader>>& ResourceLoader::all_loaders() {
    // A function-local static is built on first use, so the map exists whichever loader comes
    // first.
    static std::map<std::string, engine::Handle<ResourceLoader>> s_all_loaders;
    return s_all_loaders;
}

void ResourceLoader::Awake() {
    // The name is stored so that OnDestroy finds the entry even if the object is renamed. A later
    // loader of the same name takes over the entry.
    m_registered_name = object_name();
    all_loaders()[m_registered_name] = this;
}

void ResourceLoader::OnDestroy() {
    unsubscribe_machine_close();
    auto it = all_loaders().find(m_registered_name);
    // If another live loader has taken over the name, its entry must survive this one's
    // destruction.
    if (it != all_loaders().end() && (it->second.get() == this || !it->second))
        all_loaders().erase(it);
}

engine::GameObject* ResourceLoader::load() {
    // Only an empty cache creates something; a hidden instance is reused and switched on again
    // below. A failed creation leaves the cache empty, so the next call tries again.
    if (!m_cached_resource) {
        engine::GameObject* instance = nullptr;
        // A valid id takes precedence over the template.
        if (m_resource_id_new.IsValid()) {
            if (ResourceManager* manager = ResourceManager::Instance())
                instance = manager->create(m_resource_id_new, transform(), false);
        } else {
            instance =
                Utility::instantiate_child_to_parent(m_or_template.get(), gameObject(), true, true, true);
        }
        m_cached_resource = instance;
    }
    engine::GameObject* instance = m_cached_resource.get();
    if (!instance)
        return nullptr;
    if (m_unload_on_machine_switch)
        subscribe_machine_close();
    instance->SetActive(true);
    return instance;
}

void ResourceLoader::unload() {
    // The wait needs a coroutine on this object, so an inactive loader unloads immediately.
    if (m_wait_for_end_of_frame_to_unload && gameObject()->activeInHierarchy())
        StartCoroutine(unload_at_end_of_frame());
    else
        unload_internal();
}

engine::Routine ResourceLoader::unload_at_end_of_frame() {
    co_await engine::WaitForEndOfFrame{};
    unload_internal();
}

void ResourceLoader::on_machine_close_listener() {
    // Set before unload() because the actual work may wait until the end of the frame;
    // unload_internal reads the flag and then clears it.
    m_unload_from_machine_close = true;
    unload();
}

void ResourceLoader::unload_internal() {
    engine::GameObject* instance = m_cached_resource.get();
    if (!instance)
        return;
    instance->SetActive(false);
    // A caching loader with neither flag set only hides the instance, and the next load() shows
    // the same one. Any one of the three conditions destroys it and ends the subscription.
    if (!m_is_caching || m_destroy_on_unload || m_unload_from_machine_close) {
        engine::Object::Destroy(instance);
        m_cached_resource.reset();
        unsubscribe_machine_close();
    }
    if (m_destroy_on_unload)
        engine::Object::Destroy(gameObject());
    if (m_resource_id_new.IsValid())
        if (ResourceManager* manager = ResourceManager::Instance())
            manager->unload_unused_assets_next_frame();
    m_unload_from_machine_close = false;
}

// One subscription per loader, however often it loads: the listener is owned by the loader and dies
// with it.
engine::Event<>* ResourceLoader::MachineClosedEvent() {
    // Once the owner's object is gone the event pointer must not be used, so both are dropped
    // before the pointer is handed out.
    if (s_machine_closed_owner && !s_machine_closed_owner->object) {
        s_machine_closed_event = nullptr;
        s_machine_closed_owner.reset();
    }
    return s_machine_closed_event;
}

void ResourceLoader::subscribe_machine_close() {
    engine::Event<>* event = MachineClosedEvent();
    // Without an event `m_subscribed` stays false, so a later load() can still subscribe.
    if (m_subscribed || !event)
        return;
    event->Add(this, [this] { on_machine_close_listener(); });
    m_subscribed = true;
}

void ResourceLoader::unsubscribe_machine_close() {
    if (!m_subscribed)
        return;
    m_subscribed = false;
    // An event whose owner is gone holds nothing of this loader any more.
    if (engine::Event<>* event = MachineClosedEvent())
        event->RemoveAll(this);
}

ResourceLoader* ResourceLoader::get_loader_from_id(const ResourceID& id) {
    if (id.ID() <= 0)
        return nullptr;
    // Walks the map in name order, so among loaders sharing an id the first name wins.
    for (const auto& [name, loader] : all_loaders())
        if (loader && loader->m_resource_id_new.ID() == id.ID())
            return loader.get();
    return nullptr;
}

ResourceLoader* ResourceLoader::get_loader_from_name(const std::string& name) {
    // Adds the suffix that create_new_loader gives its objects: "Reel" finds "ReelLoader".
    auto it = all_loaders().find(name + "Loader");
    return it == all_loaders().end() ? nullptr : it->second.get();
}

ResourceLoader* ResourceLoader::find_loader(const std::string& name) {
    engine::Engine* engine = engine::Engine::Current();
    if (name.empty() || !engine)
        return nullptr;
    // Searches the scene for the exact name, without adding the suffix.
    engine::GameObject* object = engine->scene().Find(name);
    return object ? object->GetComponent<ResourceLoader>() : nullptr;
}

ResourceLoader* ResourceLoader::create_new_loader(const std::string& base_name, engine::Transform* parent) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return nullptr;
    engine::GameObject* object = engine->scene().CreateGameObject(base_name + "Loader", parent);
    engine::Transform* t = object->transform();
    t->set_localPosition(engine::Vector3::zero());
    t->set_localEulerAngles(engine::Vector3::zero());
    t->set_localScale(engine::Vector3{1, 1, 1});
    auto* loader = object->AddComponent<ResourceLoader>();
    // A loader made here also removes its own object when its resource is unloaded.
    loader->m_destroy_on_unload = true;
    return loader;
}

ResourceLoader* ResourceLoader::create_new_loader(const std::string& base_name, engine::GameObject* parent) {
    return create_new_loader(base_name, parent ? parent->transform() : nullptr);
}

ResourceLoader* ResourceLoader::create_new_loader(const std::string& base_name, engine::GameObject* parent,
                                                  const ResourceID& id) {
    ResourceLoader* loader = create_new_loader(base_name, parent);
    // The id is set after creation, so it must be in place before the first load(), which
    // otherwise uses the template.
    if (loader)
        loader->m_resource_id_new = id;
    return loader;
}

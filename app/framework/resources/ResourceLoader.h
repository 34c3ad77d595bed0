#pragma once
#include <map>
#include <memory>
#include <string>

#include "app/framework/resources/ResourceID.h"
#include "engine/core/Core.h"

/// Loads one resource under its own object on request and unloads it again, optionally when the
/// current machine closes. Loaders register themselves by object name.
class ResourceLoader : public engine::Component {
    DECLARE_COMPONENT(ResourceLoader)

public:
    bool m_wait_for_end_of_frame_to_unload = false;
    bool m_unload_on_machine_switch = true;
    std::string m_loader_id;
    bool m_is_caching = false;
    engine::Handle<engine::GameObject> m_or_template;
    bool m_destroy_on_unload = false;
    ResourceID m_resource_id_new;

    const std::string& LoaderID() const { return m_loader_id; }
    bool IsCaching() const { return m_is_caching; }
    const engine::GameObject* Template() const { return m_or_template.get(); }
    bool DestroyLoaderOnUnload() const { return m_destroy_on_unload; }
    const ResourceID& ResourceIDNew() const { return m_resource_id_new; }
    engine::GameObject* CachedResource() const { return m_cached_resource.get(); }

    /// The event raised when the current machine closes; the machine manager binds its own with
    /// itself as `owner`. The event is used only while its owner lives (a null owner: until the
    /// next bind), so no loader reaches an event whose manager is gone.
    static void BindMachineClosedEvent(const engine::Object* owner, engine::Event<>* machine_closed_event) {
        s_machine_closed_owner = owner ? owner->life() : nullptr;
        s_machine_closed_event = machine_closed_event;
    }

    /// The live instance, loaded (and activated) first when there is none.
    engine::GameObject* load();
    /// Unloads now, or at the end of the frame when so set.
    void unload();
    void on_machine_close_listener();

    static ResourceLoader* get_loader_from_id(const ResourceID& id);
    static ResourceLoader* get_loader_from_name(const std::string& name);
    static ResourceLoader* find_loader(const std::string& name);
    static ResourceLoader* create_new_loader(const std::string& base_name, engine::Transform* parent);
    static ResourceLoader* create_new_loader(const std::string& base_name, engine::GameObject* parent);
    static ResourceLoader* create_new_loader(const std::string& base_name, engine::GameObject* parent,
                                             const ResourceID& id);

    void Awake() override;
    void OnDestroy() override;

private:
    void unload_internal();
    engine::Routine unload_at_end_of_frame();
    void subscribe_machine_close();
    void unsubscribe_machine_close();

    engine::Handle<engine::GameObject> m_cached_resource;
    bool m_unload_from_machine_close = false;
    bool m_subscribed = false;
    std::string m_registered_name;

    static std::map<std::string, engine::Handle<ResourceLoader>>& all_loaders();
    /// The bound close event, or null once its owner is destroyed.
    static engine::Event<>* MachineClosedEvent();

    static inline engine::Event<>* s_machine_closed_event = nullptr;
    static inline std::shared_ptr<engine::ObjectLife> s_machine_closed_owner;
};

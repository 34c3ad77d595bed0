#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

/// Pre-filled pools of scene objects keyed by template name. `Spawn` hands out the last free object
/// of the template's pool (or a new clone named exactly like the template); `Despawn` takes it back by
/// its name. An object sits at most once in a free list.
class SpawnPoolManager : public Module<SpawnPoolManager> {
    DECLARE_COMPONENT(SpawnPoolManager)

public:
    static constexpr size_t kListCapacity = 50;

    struct SpawnPoolElement {
        engine::Handle<engine::GameObject> templateToSpawn;
        int amountToSpawn = 0;
        bool keepEnabled = false;
        std::vector<engine::Handle<engine::GameObject>> spawnableObjects;  // free; the last goes first
    };

    /// The pools to build at initialisation (set by the scene).
    std::vector<SpawnPoolElement> spawnPoolElements;
    /// Holds returned objects; a child "Despawned" is created at initialisation when none is set.
    engine::Handle<engine::Transform> despawnContainer;

    engine::Transform* SpawnPoolContainer() const { return transform(); }

    engine::GameObject* Spawn(const engine::GameObject* template_object, bool activate);
    engine::GameObject* Spawn(const engine::GameObject* template_object, const engine::Vector3& position,
                              const engine::Quaternion& rotation, bool activate);
    /// The same for a component template: the counterpart component of the spawned object.
    template <class T>
    T* Spawn(const T* template_component, const engine::Vector3& position, const engine::Quaternion& rotation,
             bool activate) {
        if (!template_component)
            return nullptr;
        engine::GameObject* object = Spawn(template_component->gameObject(), position, rotation, activate);
        return object ? object->template GetComponent<T>() : nullptr;
    }
    /// Returns the object to the pool of its name, or destroys it when no pool has that name. An
    /// object already in its free list is logged and left alone.
    void Despawn(engine::GameObject* object);
    void DoSpecialRespawnFunctions(engine::GameObject* object);

    /// Number of free objects of the pool named `template_name` (0 without such a pool).
    size_t FreeCount(const std::string& template_name) const;

protected:
    void AttemptToInitialize() override;
    void AttemptToTeardown() override;

private:
    engine::GameObject* clone_at(const engine::GameObject* template_object, const engine::Vector3& position,
                                 const engine::Quaternion& rotation);
    engine::Transform* unpooled_container();
    void stop_despawn_timer(engine::GameObject* object);

    std::map<std::string, size_t> spawnPoolDictionary;  // template name to index in spawnPoolElements
    SpawnPoolElement* find_pool(const std::string& name);
    engine::Handle<engine::Transform> unpooledContainer;
    std::vector<engine::Handle<engine::GameObject>> spawnedObjects;
    // Despawn timers started here for respawned objects, by object id; stopped when the object returns
    // so a late timer never takes back an object that has a new user.
    std::unordered_map<int, engine::RoutineHandle> m_despawn_timers;
};

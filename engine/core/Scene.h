#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RoutineScheduler;

/// The live scene: owns the root objects, runs component hooks in creation order, clones templates
/// and carries out deferred destruction at the end of the frame.
class Scene {
public:
    explicit Scene(RoutineScheduler* routines = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }

    /// Creates an empty active object at the root or under `parent`.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    /// Clones `original` (a template or a scene object) with its whole subtree. Handles into the
    /// subtree point at the clone's counterparts; the clone is named "<name>(Clone)". Under `parent`
    /// the local pose is kept. Null when a creation hook of the clone destroyed it.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    /// Clones the object of `component` and returns the clone's counterpart component.
    template <class T>
    T* Instantiate(const T* component, Transform* parent = nullptr) {
        return static_cast<T*>(InstantiateComponent(component, parent, nullptr, nullptr));
    }
    template <class T>
    T* Instantiate(const T* component, const Vector3& position, const Quaternion& rotation,
                   Transform* parent = nullptr) {
        return static_cast<T*>(InstantiateComponent(component, parent, &position, &rotation));
    }

    /// Keeps the root of `object` alive across `Load`.
    void DontDestroyOnLoad(GameObject* object);
    /// Replaces the scene: destroys every object not kept across loads, names the scene, then builds it.
    void Load(std::string name, const std::function<void(Scene&)>& build);

    /// First active object with this name (or "a/b" path from a root), in creation order.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool include_inactive = false) const {
        for (Component* c : ComponentsOfType<T>())
            if (include_inactive || IsActiveObject(c))
                return dynamic_cast<T*>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
        std::vector<T*> out;
        for (Component* c : ComponentsOfType<T>())
            if (include_inactive || IsActiveObject(c))
                out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    /// The root objects, in order.
    std::vector<GameObject*> roots() const;
    /// Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;
    size_t component_count() const;

    // Frame phases, called by the engine.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroys();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();
    /// Destroys every object now (engine shutdown).
    void Clear();

    RoutineScheduler* routines() const { return m_routines; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    static bool IsActiveObject(const Component* c);
    /// The registered components of type T (active or not), in creation order. Kept per type and
    /// brought up to date at each search: components unregistered since the last search leave the
    /// list, and only those registered since are tested for the type.
    template <class T>
    const std::vector<Component*>& ComponentsOfType() const {
        TypeMatches& entry = m_type_matches[std::type_index(typeid(T))];
        if (entry.layout != m_registry_layout) {
            entry.components.clear();
            entry.slots.clear();
            entry.scanned = 0;
            entry.layout = m_registry_layout;
            entry.removals = m_removals;
        }
        if (entry.removals != m_removals) {
            DropUnregistered(entry);
            entry.removals = m_removals;
        }
        for (; entry.scanned < m_behaviours.size(); ++entry.scanned)
            if (Component* c = m_behaviours[entry.scanned]; dynamic_cast<T*>(c)) {
                entry.components.push_back(c);
                entry.slots.push_back(entry.scanned);
            }
        return entry.components;
    }
    Component* InstantiateComponent(const Component* component, Transform* parent, const Vector3* position,
                                    const Quaternion* rotation);
    std::unique_ptr<GameObject> PrepareClone(const GameObject* original, Transform* parent,
                                             const Vector3* position, const Quaternion* rotation);
    GameObject* AdoptClone(std::unique_ptr<GameObject> clone, Transform* parent);
    /// Attaches a new object under `parent` (a parent being destroyed puts it at the root).
    void AttachUnder(std::unique_ptr<GameObject> object, Transform* parent);
    void AttachRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    int RootIndex(const GameObject* root) const;
    void SetRootIndex(GameObject* root, int index);
    void Register(GameObject* object);
    void Register(Component* component);
    void Unregister(Component* component);
    void Unregister(GameObject* object);
    /// True when the destroy hooks of `object` or of one of its descendants are running.
    bool IsDestroyingBelow(const GameObject* object) const;
    void QueueStart(Component* component);
    void QueueDestroy(Object* object, float delay);
    /// Runs `hook` on every started, enabled component of hook list `list` (a `FrameHook` bit index).
    template <class Hook>
    void ForEachEnabled(size_t list, Hook hook);

    /// Squeezes the empty entries out of `m_roots` / `m_objects`, telling each object its new place.
    void CompactRoots();
    void CompactObjects();

    std::string m_name = "Main";
    // In order, empty where a root left (destroyed or moved under a parent); each root knows its slot,
    // so leaving costs the same however many roots there are. Squeezed when half empty.
    std::vector<std::unique_ptr<GameObject>> m_roots;
    size_t m_dead_roots = 0;
    std::vector<GameObject*> m_objects;  // creation order, null where destroyed (each knows its slot)
    size_t m_dead_objects = 0;
    std::vector<Component*> m_behaviours;  // creation order, null where destroyed
    // Per frame hook (FixedUpdate, Update, LateUpdate): the components whose class overrides it, in
    // creation order, null where destroyed; the frame phases walk these instead of every component.
    std::vector<Component*> m_hooked[3];
    // The components of one type, with their slots in `m_behaviours` (a slot, once emptied, stays
    // empty until the list is compacted, which changes `m_registry_layout`).
    struct TypeMatches {
        uint64_t layout = 0;    // `m_registry_layout` the slots refer to
        uint64_t removals = 0;  // `m_removals` when the list was last cleared of unregistered ones
        size_t scanned = 0;     // slots of `m_behaviours` tested so far
        std::vector<Component*> components;
        std::vector<size_t> slots;
    };
    /// Takes out of `entry` the components whose slots are empty now.
    void DropUnregistered(TypeMatches& entry) const;
    uint64_t m_registry_layout = 1;  // changes whenever `m_behaviours` is compacted or cleared
    uint64_t m_removals = 0;         // counts the components unregistered
    mutable std::unordered_map<std::type_index, TypeMatches> m_type_matches;
    size_t m_dead_slots = 0;
    std::vector<Handle<Component>> m_pending_start;
    struct PendingDestroy {
        std::shared_ptr<ObjectLife> target;
        double due_time;
    };
    std::vector<PendingDestroy> m_destroy_queue;
    std::vector<GameObject*> m_destroying_now;  // objects whose DestroyNow is running its hooks
    int m_activation_depth = 0;                 // nesting of running PropagateActivation calls
    uint64_t m_next_creation_order = 1;
    RoutineScheduler* m_routines;
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectArena.h"

namespace engine {

class Component;
class Transform;
class Scene;

/// A node of the scene: name, layer, active flag, a Transform, ordered children and components.
/// A GameObject with no scene is a template (an asset): its components receive no lifecycle calls
/// until a clone of it enters a scene.
class GameObject : public Object {
public:
    /// The components, the Transform first; kept in the object arena beside the object.
    using ComponentList = std::vector<std::unique_ptr<Component>, ArenaAllocator<std::unique_ptr<Component>>>;

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    /// A template object outside every scene (what the editor's prefabs were).
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);

    /// Creates an empty child; a template's children are templates too.
    GameObject* CreateChild(std::string name);

    Transform* transform() const { return m_transform; }
    Scene* scene() const { return m_scene; }
    bool is_template() const { return m_scene == nullptr; }

    int layer() const { return m_layer; }
    void set_layer(int layer);
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }

    /// The object never moves and its renderers keep their materials and meshes: cameras may keep what
    /// its opaque draws paint between frames (the GL back end's static layer). Only a hint for speed;
    /// the back end still notices every change. Copied by clones; off by default.
    bool isStatic = false;
    /// Sets `isStatic` on this object and every descendant.
    void SetStaticRecursively(bool is_static);

    bool activeSelf() const { return m_active_self; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    /// Adds a component; on an active object in a scene its `Awake` and `OnEnable` run before this returns.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
                out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    /// Depth-first in hierarchy order, this object first.
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const {
        if (!include_inactive && !activeInHierarchy())
            return nullptr;
        if (T* t = GetComponent<T>())
            return t;
        for (const auto& child : m_children)
            if (T* t = child->GetComponentInChildren<T>(include_inactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!include_inactive && !activeInHierarchy())
            return;
        GetComponents(out);
        for (const auto& child : m_children)
            child->GetComponentsInChildren(out, include_inactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, include_inactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent())
            if (T* t = g->GetComponent<T>())
                return t;
        return nullptr;
    }

    const ComponentList& components() const { return m_components; }
    /// The `Component::PhysicsHook` bits overridden by the class of any of its components (the
    /// Transform aside), so the physics world passes over an object that does not listen to a message.
    unsigned physics_hooks() const { return m_physics_hooks; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
    GameObject* parent() const { return m_parent; }
    /// Finds a child by name; "a/b" walks a path of names.
    GameObject* FindChild(std::string_view path) const;

    /// Deep copy of this subtree as a template, or for `Scene::Instantiate`.
    std::unique_ptr<GameObject> CloneTree() const;

protected:
    void RequestDestroy(float delay) override;
    void DestroyNow() override;

private:
    friend class Transform;
    friend class Scene;
    friend class Component;

    void AttachChild(std::unique_ptr<GameObject> child, size_t index);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void SetSceneRecursive(Scene* scene);
    /// Runs Awake/OnEnable or OnDisable on this subtree after its effective activity changed.
    void PropagateActivation(bool now_active);
    bool ActivationInProgress() const;
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void RunDestroyHooks(Scene* scene);
    std::unique_ptr<GameObject> CloneTreeInto(class CloneContext& context) const;
    /// Works `m_physics_hooks` out again from the components (after one left).
    void RecomputePhysicsHooks();

    ComponentList m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Transform* m_transform = nullptr;
    GameObject* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    unsigned m_physics_hooks = 0;  // union of the components' `physics_hooks()`, Transform aside
    bool m_active_self = true;
    size_t m_root_slot = static_cast<size_t>(-1);    // place in the scene's root list while a root
    size_t m_object_slot = static_cast<size_t>(-1);  // place in the scene's object list while in a scene
    bool m_persistent = false;                       // kept across scene loads
    bool m_destroying = false;  // destroy hooks have begun; no new children or components
};

template <class T>
T* Component::GetComponent() const {
    return m_game_object ? m_game_object->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool include_inactive) const {
    return m_game_object ? m_game_object->GetComponentInChildren<T>(include_inactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_game_object ? m_game_object->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine

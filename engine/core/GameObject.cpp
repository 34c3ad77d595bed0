/*
 * Builds, activates, clones and destroys a tree of scene nodes in which a node owns its children
 * and components through unique_ptr. A change of activity goes from SetActive through
 * PropagateActivation to ActivateComponent or DeactivateComponent, components before children, and
 * flags on each component keep OnEnable and OnDisable paired. Hooks may destroy the object being
 * walked, so the activation code holds life records and checks them once a hook returns.
 * Destruction runs the hooks over the subtree, then detaches the node from its owner and frees it.
 * Cloning yields a tree without a scene, which stays inactive until it enters one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/CloneContext.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// Room for the Transform and a few components, cut right after the object's own blocks.
constexpr size_t kComponentsReserved = 4;

GameObject::GameObject(std::string name) : Object(std::move(name)) {
    m_components.reserve(kComponentsReserved);
    auto transform = std::make_unique<Transform>();
    // Put in place by hand because AttachComponent refuses a Transform. This also makes it the
    // first component and keeps its hooks out of m_physics_hooks.
    transform->m_game_object = this;
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

// Children go first, while this object's Transform still exists. Components are then reset one by
// one with their slots left in the list, so a lookup made meanwhile finds null entries, which
// GetComponent skips.
GameObject::~GameObject() {
    m_children.clear();
    for (auto& c : m_components)
        c.reset();
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

// In a scene the creation is left to the scene, with this Transform as parent; in a template the
// child is appended here and has no scene either.
GameObject* GameObject::CreateChild(std::string name) {
    if (m_scene)
        return m_scene->CreateGameObject(std::move(name), m_transform);
    auto child = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = child.get();
    AttachChild(std::move(child), m_children.size());
    return raw;
}

void GameObject::set_layer(int layer) {
    // An out-of-range layer is logged and the old one kept, so SetLayerRecursively(32) changes
    // nothing and logs once per object in the subtree.
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject::set_layer: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    m_layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    set_layer(layer);
    for (auto& child : m_children)
        child->SetLayerRecursively(layer);
}

void GameObject::SetStaticRecursively(bool is_static) {
    isStatic = is_static;
    for (auto& child : m_children)
        child->SetStaticRecursively(is_static);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->m_parent)
        if (!g->m_active_self)
            return false;
    // A template is inactive whatever its flags say, which keeps hooks from running on it.
    return m_scene != nullptr;
}

void GameObject::SetActive(bool active) {
    if (m_active_self == active)
        return;
    // Effective activity is read on both sides of the flag change. Under an inactive parent,
    // SetActive(true) gives false before and after, so no hook runs now; the flag takes effect
    // when the parent is activated.
    bool was = activeInHierarchy();
    m_active_self = active;
    bool now = activeInHierarchy();
    if (was != now || ActivationInProgress())
        PropagateActivation(now);
}

// Takes ownership; a refused component is freed on return. The result is null on refusal and also
// when a hook destroyed the new component, so callers must check it. On an inactive object Awake
// waits for ActivateComponent.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component)
        return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("GameObject::AddComponent: " + name() + " already has a Transform");
        return nullptr;
    }
    if (m_destroying) {
        Log::Error("GameObject::AddComponent: " + name() + " is being destroyed");
        return nullptr;
    }
    Component* c = component.get();
    c->m_game_object = this;
    m_components.push_back(std::move(component));
    m_physics_hooks |= c->physics_hooks();
    if (m_scene) {
        m_scene->Register(c);
        if (activeInHierarchy()) {
            // A creation hook may destroy the component or this whole object at once.
            std::shared_ptr<ObjectLife> self_life = life();
            std::shared_ptr<ObjectLife> component_life = c->life();
            // Set before the call, so that an Awake which switches this object off and on again
            // does not get a second Awake through ActivateComponent.
            c->m_awoken = true;
            c->Awake();
            if (!self_life->object || !component_life->object)
                return nullptr;
            // Awake may have changed everything tested here. If it caused a nested activation,
            // m_enable_called is already set and OnEnable must not run twice.
            if (c->m_enabled && !c->m_enable_called && activeInHierarchy() && !c->IsDestroyPending()) {
                c->m_enable_called = true;
                c->OnEnable();
                if (!component_life->object)
                    return nullptr;
                m_scene->QueueStart(c);
            }
        }
    }
    return c;
}

void GameObject::PropagateActivation(bool now_active) {
    if (!m_scene)
        return;
    // Hooks may add or destroy components, flip this object's activity again or destroy it outright:
    // walk snapshots by handle and stop as soon as a hook has changed the activity being propagated.
    std::shared_ptr<ObjectLife> self_life = life();
    Scene* scene = m_scene;
    ++scene->m_activation_depth;
    // Lowers the depth on every way out, early returns included. It keeps its own scene pointer
    // because a hook may have freed this object by then.
    struct DepthGuard {
        Scene* scene;
        ~DepthGuard() { --scene->m_activation_depth; }
    } guard{scene};
    // The life record is tested first, as activeInHierarchy reads members of an object that may be
    // gone. Example: an OnEnable calls SetActive(false); the nested walk disables what was
    // enabled, then this walk sees false where it expects true and stops.
    auto still_propagating = [&] { return self_life->object && activeInHierarchy() == now_active; };
    // The snapshots are short-lived and made on every switch: cut from the arena, not the heap.
    std::vector<Handle<Component>, ArenaAllocator<Handle<Component>>> components;
    components.reserve(m_components.size());
    for (const auto& c : m_components)
        components.emplace_back(c.get());
    for (auto& handle : components) {
        if (!still_propagating())
            return;
        Component* c = handle.get();
        if (!c || c->IsDestroyPending())
            continue;
        if (now_active)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
    }
    if (!still_propagating())
        return;
    // Taken after the component hooks have run, so children they added are included.
    std::vector<Handle<GameObject>, ArenaAllocator<Handle<GameObject>>> children;
    children.reserve(m_children.size());
    for (const auto& child : m_children)
        children.emplace_back(child.get());
    for (auto& child : children) {
        if (!still_propagating())
            return;
        // A child that is switched off itself was inactive before and stays so, hence its subtree
        // is skipped. The parent test drops a child that a hook has moved elsewhere.
        if (GameObject* g = child.get(); g && g->m_active_self && g->m_parent == this)
            g->PropagateActivation(now_active);
    }
}

// Awake runs once in a component's life, OnEnable at each activation while the component is
// enabled. Both flags are set before their hook, so a nested walk does not repeat it.
void GameObject::ActivateComponent(Component* c) {
    std::shared_ptr<ObjectLife> component_life = c->life();
    if (!c->m_awoken) {
        c->m_awoken = true;
        c->Awake();
        if (!component_life->object || c->IsDestroyPending() || !activeInHierarchy())
            return;
    }
    if (c->m_enabled && !c->m_enable_called) {
        c->m_enable_called = true;
        c->OnEnable();
        // Start is queued only until it has run; a component enabled again later gets OnEnable
        // alone.
        if (component_life->object && !c->m_started)
            m_scene->QueueStart(c);
    }
}

void GameObject::DeactivateComponent(Component* c) {
    std::shared_ptr<ObjectLife> component_life = c->life();
    if (c->m_enable_called) {
        c->m_enable_called = false;
        c->OnDisable();
        if (!component_life->object || activeInHierarchy())
            return;  // destroyed, or a hook activated the object again
    }
    // Routines stop when their object is deactivated.
    if (m_scene->routines())
        m_scene->routines()->StopAllFor(c);
}

// The union cannot be reduced by clearing the bits of the component that left, because another one
// may supply the same bit; it is rebuilt from those that remain.
void GameObject::RecomputePhysicsHooks() {
    m_physics_hooks = 0;
    for (const auto& c : m_components)
        if (c && c.get() != m_transform)
            m_physics_hooks |= c->physics_hooks();
}

bool GameObject::ActivationInProgress() const {
    // While a propagation runs, the components of objects it has not reached yet lag behind their
    // hierarchy: a change there must bring them in line even when the hierarchy flag looks unchanged.
    return m_scene && m_scene->m_activation_depth > 0;
}

// Matches one name per level among direct children, inactive ones included. For "a/b/c" the head
// is "a" and "b/c" is passed down. When several children are named "a", a failed search below the
// first goes on to the next.
GameObject* GameObject::FindChild(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& child : m_children) {
        if (child->name() != head)
            continue;
        if (slash == std::string_view::npos)
            return child.get();
        if (GameObject* found = child->FindChild(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

// An index past the end appends. Only the parent link and the list are set; scene membership and
// activation are left to the caller.
void GameObject::AttachChild(std::unique_ptr<GameObject> child, size_t index) {
    child->m_parent = this;
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

// Hands ownership to the caller and keeps the order of the remaining children. Returns null,
// changing nothing, if the object is not a direct child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (it->get() == child) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            m_children.erase(it);
            owned->m_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

// With a null scene it only clears the pointers down the subtree; otherwise each object is
// registered before its components, and parents before children.
void GameObject::SetSceneRecursive(Scene* scene) {
    m_scene = scene;
    if (scene) {
        scene->Register(this);
        for (auto& c : m_components)
            scene->Register(c.get());
    }
    for (auto& child : m_children)
        child->SetSceneRecursive(scene);
}

std::unique_ptr<GameObject> GameObject::CloneTree() const {
    CloneContext context;
    auto clone = CloneTreeInto(context);
    // Must follow the whole copy, when every copied object and component has been mapped,
    // including those deep in the tree.
    context.Apply();
    return clone;
}

std::unique_ptr<GameObject> GameObject::CloneTreeInto(CloneContext& context) const {
    auto clone = std::make_unique<GameObject>(name());
    clone->m_layer = m_layer;
    clone->m_tag = m_tag;
    clone->isStatic = isStatic;
    clone->m_active_self = m_active_self;
    context.Map(this, clone.get());
    // The constructor has already made the clone's Transform, so its local values are copied into
    // it instead of cloning the component. They are written directly, hence the explicit
    // InvalidateWorld.
    Transform* t = clone->m_transform;
    t->m_local_position = m_transform->localPosition();
    t->m_local_rotation = m_transform->localRotation();
    t->m_local_scale = m_transform->localScale();
    t->InvalidateWorld();
    context.Map(m_transform, t);
    for (const auto& c : m_components) {
        if (c.get() == m_transform || !c || c->IsDestroyPending())
            continue;
        // A component whose CloneComponent returns null is left out. Copies bypass
        // AttachComponent, so no hook runs, and the hook bits must be merged here.
        std::unique_ptr<Component> copy = c->CloneComponent();
        if (!copy)
            continue;
        copy->m_game_object = clone.get();
        context.Map(c.get(), copy.get());
        clone->m_physics_hooks |= copy->physics_hooks();
        clone->m_components.push_back(std::move(copy));
    }
    for (const auto& child : m_children) {
        if (child->IsDestroyPending())
            continue;
        auto child_clone = child->CloneTreeInto(context);
        child_clone->m_parent = clone.get();
        clone->m_children.push_back(std::move(child_clone));
    }
    return clone;
}

void GameObject::RequestDestroy(float delay) {
    if (!m_scene) {
        Log::Error("Object::Destroy: " + name() + " is a template; templates are owned by their holder");
        return;
    }
    m_scene->QueueDestroy(this, delay);
}

// Goes through the components twice, so that all of them have had OnDisable before the first
// OnDestroy. Children follow, and the object itself is unregistered last.
void GameObject::RunDestroyHooks(Scene* scene) {
    // Marked first, so that hooks asking to destroy any of these again do nothing; nothing can be
    // removed from the lists below while they are walked (new entries are appended).
    MarkDestroyPending();
    m_destroying = true;
    for (auto& c : m_components)
        c->MarkDestroyPending();
    // Walked by index because an append during a hook may move the list's storage and invalidate
    // iterators.
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_enable_called) {
            c->m_enable_called = false;
            c->OnDisable();
        }
    }
    for (size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        c->CallOnDestroy();
        if (scene->routines())
            scene->routines()->StopAllFor(c);
        scene->Unregister(c);
    }
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->RunDestroyHooks(scene);
    scene->Unregister(this);
}

void GameObject::DestroyNow() {
    // Makes a repeated call, such as one from this object's own destroy hook, return without
    // effect.
    if (life()->object == nullptr || m_destroying)
        return;
    Scene* scene = m_scene;
    if (scene && scene->IsDestroyingBelow(this)) {
        // A destroy hook below this object is still running; freeing its object under it is deferred.
        Log::Warning("DestroyImmediate: " + name() +
                     " is destroyed at the end of the frame, as a destroy hook "
                     "of one of its children is running");
        scene->QueueDestroy(this, 0.0f);
        return;
    }
    m_destroying = true;
    if (scene) {
        scene->m_destroying_now.push_back(this);
        RunDestroyHooks(scene);
        std::erase(scene->m_destroying_now, this);
    }
    // Holds the object alive between leaving its owner's list and the reset below. For a template
    // without a parent it stays null: the object is only marked dead, and its holder frees it.
    std::unique_ptr<GameObject> owned;
    if (m_parent) {
        owned = m_parent->DetachChild(this);
    } else if (scene) {
        owned = scene->DetachRoot(this);
    }
    MarkDead();
    // No member may be touched after this.
    owned.reset();  // frees this object and its subtree
}

}  // namespace engine

/*
 * Keeps the objects of one scene and drives their lifecycle. `m_roots` owns the root objects,
 * while the object, component and hook lists hold plain pointers. Unregistering blanks an entry
 * instead of erasing it, which keeps the stored slots right and lets index loops go on while hooks
 * destroy things. Components must pass through `RunStarts` before the update passes call them.
 * Queued destroys happen in `ProcessDestroys`, which also squeezes the lists, so it must not run
 * inside an update pass.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/CloneContext.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(RoutineScheduler* routines) : m_routines(routines) {}

Scene::~Scene() {
    Clear();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = object.get();
    object->SetSceneRecursive(this);
    AttachUnder(std::move(object), parent);
    raw->transform()->InvalidateWorld();
    // A new object has only its Transform; hooks of components added later run in AddComponent.
    return raw;
}

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
    auto clone = PrepareClone(original, parent, nullptr, nullptr);
    return clone ? AdoptClone(std::move(clone), parent) : nullptr;
}

GameObject* Scene::Instantiate(const GameObject* original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    auto clone = PrepareClone(original, parent, &position, &rotation);
    return clone ? AdoptClone(std::move(clone), parent) : nullptr;
}

std::unique_ptr<GameObject> Scene::PrepareClone(const GameObject* original, Transform* parent,
                                                const Vector3* position, const Quaternion* rotation) {
    if (!original) {
        Log::Error("Instantiate: the object to clone is null");
        return nullptr;
    }
    auto clone = original->CloneTree();
    clone->set_name(original->name() + "(Clone)");
    if (position) {
        // Place before the hooks run so Awake sees the final pose.
        Transform* t = clone->transform();
        // `position` and `rotation` are in world space but the clone stores local ones: under an
        // unrotated, unscaled parent at (10, 0, 0), a position of (12, 0, 0) becomes (2, 0, 0).
        if (parent) {
            t->m_local_position = parent->InverseTransformPoint(*position);
            t->m_local_rotation = Quaternion::Inverse(parent->rotation()) * *rotation;
        } else {
            t->m_local_position = *position;
            t->m_local_rotation = *rotation;
        }
    }
    return clone;
}

Component* Scene::InstantiateComponent(const Component* component, Transform* parent, const Vector3* position,
                                       const Quaternion* rotation) {
    if (!component || !component->gameObject() || component->IsDestroyPending()) {
        Log::Error("Instantiate: the component to clone is null or being destroyed");
        return nullptr;
    }
    // Find the counterpart by its place among the components the clone copies.
    const GameObject* source = component->gameObject();
    size_t index = 0;
    for (const auto& c : source->components()) {
        if (c.get() == component)
            break;
        // Components being destroyed do not count, the Transform excepted: for B in [Transform, A
        // being destroyed, B] the index is 1.
        if (c.get() == source->transform() || !c->IsDestroyPending())
            ++index;
    }
    auto clone = PrepareClone(source, parent, position, rotation);
    if (!clone || index >= clone->components().size())
        return nullptr;
    // Held by handle: the clone's creation hooks may destroy the counterpart.
    Handle<Component> counterpart(clone->components()[index].get());
    AdoptClone(std::move(clone), parent);
    return counterpart.get();
}

GameObject* Scene::AdoptClone(std::unique_ptr<GameObject> clone, Transform* parent) {
    GameObject* raw = clone.get();
    // The clone is in the scene and under its parent before `OnCloned` runs, and `OnCloned` has
    // run on its components before activation starts.
    raw->SetSceneRecursive(this);
    AttachUnder(std::move(clone), parent);
    raw->transform()->MarkChanged();
    // The hooks below may destroy any part of the clone, the clone itself included.
    std::shared_ptr<ObjectLife> clone_life = raw->life();
    std::vector<Component*> found;
    raw->GetComponentsInChildren(found, true);
    std::vector<Handle<Component>> cloned(found.begin(), found.end());
    for (auto& handle : cloned)
        if (Component* c = handle.get())
            c->OnCloned();
    // `raw` may dangle by now. The life record, kept by the shared pointer, tells whether the
    // object still exists, so it is read first, and again after activation.
    if (clone_life->object && raw->activeInHierarchy())
        raw->PropagateActivation(true);
    return clone_life->object ? raw : nullptr;
}

void Scene::AttachUnder(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* target = parent ? parent->gameObject() : nullptr;
    if (target && target->m_destroying) {
        // Its children are already being freed: a new one would never get its destroy hooks.
        Log::Error("Scene: the parent " + target->name() + " is being destroyed; " + object->name() +
                   " is placed at the root");
        target = nullptr;
    }
    // A parent that belongs to another scene is not used: the object becomes a root here.
    if (target && target->scene() == this) {
        target->AttachChild(std::move(object), target->children().size());
    } else {
        AttachRoot(std::move(object));
    }
}

void Scene::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->scene() != this)
        return;
    // `Load` reads the flag on roots alone, so it is set on the topmost ancestor, which keeps the
    // whole tree.
    GameObject* root = object;
    while (root->parent())
        root = root->parent();
    if (root != object)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping " + root->name());
    root->m_persistent = true;
}

void Scene::Load(std::string name, const std::function<void(Scene&)>& build) {
    // Handles: a destroy hook of one root may destroy another.
    std::vector<Handle<GameObject>> doomed;
    // The list is fixed before destruction begins, so a root made by a destroy hook is not on it
    // and stays. `m_pending_start` is left alone, because `RunStarts` skips handles that read
    // null.
    for (auto& root : m_roots)
        if (root && !root->m_persistent)
            doomed.emplace_back(root.get());
    for (auto& root : doomed)
        if (GameObject* g = root.get())
            g->DestroyNow();
    m_destroy_queue.clear();
    m_name = std::move(name);
    if (build)
        build(*this);
}

GameObject* Scene::Find(std::string_view name) const {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = name.substr(0, slash);
        // `A/B/C` looks for an active root `A` and passes `B/C` to its `FindChild`. Root names may
        // repeat, so a miss goes on to the next root `A`.
        for (const auto& root : m_roots)
            if (root && root->name() == head && root->activeInHierarchy())
                if (GameObject* found = root->FindChild(name.substr(slash + 1));
                    found && found->activeInHierarchy())
                    return found;
        return nullptr;
    }
    // A plain name matches at any depth; of several active objects with that name, the one
    // registered first wins.
    for (GameObject* g : m_objects)
        if (g && !g->IsDestroyPending() && g->name() == name && g->activeInHierarchy())
            return g;
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size() - m_dead_roots);
    for (const auto& root : m_roots)
        if (root)
            out.push_back(root.get());
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : m_objects)
        if (g)
            out.push_back(g);
    return out;
}

size_t Scene::component_count() const {
    return m_behaviours.size() - m_dead_slots;
}

bool Scene::IsActiveObject(const Component* c) {
    return c->gameObject() && c->gameObject()->activeInHierarchy() && !c->IsDestroyPending();
}

void Scene::AttachRoot(std::unique_ptr<GameObject> root) {
    root->m_parent = nullptr;
    root->m_root_slot = m_roots.size();
    m_roots.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    const size_t slot = root->m_root_slot;
    if (slot >= m_roots.size() || m_roots[slot].get() != root)
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(m_roots[slot]);
    root->m_root_slot = static_cast<size_t>(-1);
    // The last root is popped outright; others leave a gap so that later slots stay right. With
    // 130 entries, 65 gaps are kept and the 66th squeezes the list.
    if (slot + 1 == m_roots.size()) {
        m_roots.pop_back();
    } else {
        ++m_dead_roots;
        // Nothing walks the roots by position while one leaves (walks take handles or do not change
        // the scene), so the list may be squeezed here.
        if (m_dead_roots > 64 && m_dead_roots * 2 > m_roots.size())
            CompactRoots();
    }
    return owned;
}

void Scene::CompactRoots() {
    size_t kept = 0;
    for (auto& root : m_roots)
        if (root) {
            root->m_root_slot = kept;
            // With no gap before it a root is moved onto itself, which `unique_ptr` allows: the
            // pointer is released and then stored again.
            m_roots[kept++] = std::move(root);
        }
    m_roots.resize(kept);
    m_dead_roots = 0;
}

int Scene::RootIndex(const GameObject* root) const {
    const size_t slot = root->m_root_slot;
    if (slot >= m_roots.size() || m_roots[slot].get() != root)
        return -1;
    // Gaps do not count: in [A, gap, B], B has slot 2 and index 1.
    int index = 0;
    for (size_t i = 0; i < slot; ++i)
        if (m_roots[i])
            ++index;
    return index;
}

void Scene::SetRootIndex(GameObject* root, int index) {
    auto owned = DetachRoot(root);
    if (!owned)
        return;
    // Squeezed so that list position and root index agree. The index is clamped after the root has
    // left: moving A in [A, B, C] to 5 gives 2 in [B, C], hence [B, C, A].
    CompactRoots();
    size_t clamped = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(m_roots.size())));
    m_roots.insert(m_roots.begin() + static_cast<std::ptrdiff_t>(clamped), std::move(owned));
    for (size_t i = clamped; i < m_roots.size(); ++i)
        m_roots[i]->m_root_slot = i;
}

void Scene::Register(GameObject* object) {
    object->m_object_slot = m_objects.size();
    m_objects.push_back(object);
}

void Scene::CompactObjects() {
    size_t kept = 0;
    for (GameObject* g : m_objects)
        if (g) {
            g->m_object_slot = kept;
            m_objects[kept++] = g;
        }
    m_objects.resize(kept);
    m_dead_objects = 0;
}

void Scene::Register(Component* component) {
    component->m_creation_order = m_next_creation_order++;
    component->m_registry_index = m_behaviours.size();
    m_behaviours.push_back(component);
    // Bits 0, 1 and 2 put the component on the `FixedUpdate`, `Update` and `LateUpdate` lists: 6
    // means the last two. UINT32_MAX marks a list it is not on.
    const unsigned hooks = component->frame_hooks();
    for (size_t list = 0; list < 3; ++list) {
        component->m_hook_index[list] = UINT32_MAX;
        if (hooks & (1u << list)) {
            component->m_hook_index[list] = static_cast<uint32_t>(m_hooked[list].size());
            m_hooked[list].push_back(component);
        }
    }
}

void Scene::Unregister(Component* component) {
    size_t i = component->m_registry_index;
    // An update or broadcast loop may be inside this list, so its length must not change here. The
    // index is then set out of range, so a second call changes nothing.
    if (i < m_behaviours.size() && m_behaviours[i] == component) {
        m_behaviours[i] = nullptr;
        ++m_dead_slots;
        ++m_removals;
    }
    component->m_registry_index = static_cast<size_t>(-1);
    for (size_t list = 0; list < 3; ++list) {
        const uint32_t at = component->m_hook_index[list];
        if (at < m_hooked[list].size() && m_hooked[list][at] == component)
            m_hooked[list][at] = nullptr;
        component->m_hook_index[list] = UINT32_MAX;
    }
}

// Squeezes two parallel arrays in place: slots [2, 5, 9] with slot 5 blank become [2, 9]. The
// slots must come from the present registry layout, as they are used without a range check.
// `Register` only appends, so a blank slot is not taken by another component.
void Scene::DropUnregistered(TypeMatches& entry) const {
    size_t kept = 0;
    for (size_t i = 0; i < entry.slots.size(); ++i) {
        if (!m_behaviours[entry.slots[i]])
            continue;
        entry.components[kept] = entry.components[i];
        entry.slots[kept] = entry.slots[i];
        ++kept;
    }
    entry.components.resize(kept);
    entry.slots.resize(kept);
}

void Scene::Unregister(GameObject* object) {
    const size_t slot = object->m_object_slot;
    if (slot < m_objects.size() && m_objects[slot] == object) {
        m_objects[slot] = nullptr;
        ++m_dead_objects;
    }
    object->m_object_slot = static_cast<size_t>(-1);
}

// Climbs from each object now being destroyed towards its root; true if `object` is one of them or
// an ancestor of one.
bool Scene::IsDestroyingBelow(const GameObject* object) const {
    for (const GameObject* g : m_destroying_now)
        for (; g; g = g->parent())
            if (g == object)
                return true;
    return false;
}

void Scene::QueueStart(Component* component) {
    m_pending_start.emplace_back(component);
}

void Scene::QueueDestroy(Object* object, float delay) {
    // At time 10 a delay of 2.5 is due at 12.5. A delay of 0 or less gets -1 instead, which is
    // already past for a clock at 0 or later.
    double due = Time::State().time + (delay > 0.0f ? delay : 0.0);
    if (delay <= 0.0f) {
        // Marked now: handles still read the object until the end of the frame, as in the original.
        m_destroy_queue.push_back({object->life(), -1.0});
        return;
    }
    m_destroy_queue.push_back({object->life(), due});
}

void Scene::RunStarts() {
    while (!m_pending_start.empty()) {
        std::vector<Handle<Component>> batch;
        // Swapped out because `Start` may queue more components while the batch is walked; those
        // get their turn in the next round, within the same call.
        batch.swap(m_pending_start);
        for (auto& handle : batch) {
            Component* c = handle.get();
            // An entry that is not enabled now is dropped, not kept for later. `m_started` is set
            // before `Start` so that a duplicate entry cannot start it twice.
            if (!c || c->m_started || c->IsDestroyPending() || !c->m_enable_called)
                continue;
            c->m_started = true;
            c->Start();
        }
    }
}

template <class Hook>
void Scene::ForEachEnabled(size_t list, Hook hook) {
    // Indexed, and bounded by the size at the start: hooks may add components (they start next frame).
    const std::vector<Component*>& hooked = m_hooked[list];
    const size_t count = hooked.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = hooked[i];
        if (c && c->m_started && c->m_enable_called && !c->IsDestroyPending())
            hook(c);
    }
}

void Scene::RunFixedUpdate() {
    ForEachEnabled(0, [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdate() {
    ForEachEnabled(1, [](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
    ForEachEnabled(2, [](Component* c) { c->LateUpdate(); });
}

// Unlike the update passes, broadcasts do not ask for `m_started`, so an enabled component hears
// them even before its `Start`.
void Scene::BroadcastApplicationPause(bool paused) {
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_behaviours[i]; c && c->m_enable_called)
            c->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationFocus(bool focused) {
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_behaviours[i]; c && c->m_enable_called)
            c->OnApplicationFocus(focused);
}

void Scene::BroadcastApplicationQuit() {
    const size_t count = m_behaviours.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_behaviours[i]; c && c->m_enable_called)
            c->OnApplicationQuit();
}

void Scene::ProcessDestroys() {
    // Destroys requested by OnDestroy hooks run in the same pass.
    const double now = Time::State().time;
    // At most 8 rounds, so hooks that keep queueing destroys cannot hold up the frame; what is
    // left stays queued for the next call.
    for (size_t guard = 0; guard < 8 && !m_destroy_queue.empty(); ++guard) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& entry : m_destroy_queue)
            (entry.due_time <= now ? due : later).push_back(entry);
        // The queue is replaced before anything is destroyed, so that hooks can add to it while
        // `due` is walked.
        m_destroy_queue = std::move(later);
        if (due.empty())
            break;
        for (auto& entry : due)
            if (Object* target = entry.target->object)
                Object::DestroyImmediate(target);
    }
    // Squeezes once over 256 entries and more than half are blank: 257 of 513 is enough, 257 of
    // 514 is not. Positions change, so the stored indices are rewritten and `m_registry_layout`
    // rises with them.
    if (m_dead_slots > 256 && m_dead_slots * 2 > m_behaviours.size()) {
        std::erase(m_behaviours, nullptr);
        ++m_registry_layout;
        for (size_t i = 0; i < m_behaviours.size(); ++i)
            m_behaviours[i]->m_registry_index = i;
        for (size_t list = 0; list < 3; ++list) {
            std::erase(m_hooked[list], nullptr);
            for (size_t i = 0; i < m_hooked[list].size(); ++i)
                m_hooked[list][i]->m_hook_index[list] = static_cast<uint32_t>(i);
        }
        m_dead_slots = 0;
    }
    if (m_dead_objects > 256 && m_dead_objects * 2 > m_objects.size())
        CompactObjects();
}

void Scene::Clear() {
    // The back is looked up anew every time, as destroy hooks may add or remove roots.
    // `DestroyNow` has to take its root out of the list, or the loop would not end. Persistent
    // roots go too.
    for (;;) {
        while (!m_roots.empty() && !m_roots.back())
            m_roots.pop_back();
        if (m_roots.empty())
            break;
        m_roots.back()->DestroyNow();
    }
    m_dead_roots = 0;
    m_destroy_queue.clear();
    m_pending_start.clear();
    m_behaviours.clear();
    ++m_registry_layout;
    m_type_matches.clear();
    for (auto& hooked : m_hooked)
        hooked.clear();
    m_objects.clear();
    m_dead_objects = 0;
    m_dead_slots = 0;
}

}  // namespace engine

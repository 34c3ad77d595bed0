/*
 * Carries a component through enabling, coroutines and destruction, keeping its hooks paired:
 * OnDisable follows only an OnEnable that ran, and OnDestroy only an awoken component. Hooks are
 * user code that may destroy the component or its object, so the code holds the shared life across
 * them and checks it before touching members again. Destruction inside a scene is queued by
 * RequestDestroy, while DestroyNow does the actual teardown.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// Copies the enabled flag alone; the owner, creation order and lifecycle flags start from their
// defaults, so a clone goes through Awake, OnEnable and Start itself.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return m_game_object ? m_game_object->transform() : nullptr;
}

const std::string& Component::object_name() const {
    static const std::string empty;
    return m_game_object ? m_game_object->name() : empty;
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_awoken && m_game_object && m_game_object->activeInHierarchy();
}

void Component::set_enabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // The flag is already stored, so a component that is not awake yet keeps the choice although
    // no hook runs now.
    if (!m_game_object || !m_game_object->scene() || !m_awoken || IsDestroyPending())
        return;
    if (!m_game_object->activeInHierarchy())
        return;
    if (enabled && !m_enable_called) {
        // Set before the hook, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        m_enable_called = true;
        Scene* scene = m_game_object->scene();
        std::shared_ptr<ObjectLife> self_life = life();
        OnEnable();
        if (self_life->object && !m_started)  // the hook may have destroyed this component
            scene->QueueStart(this);
    } else if (!enabled && m_enable_called) {
        m_enable_called = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine, std::string name) {
    Scene* scene = m_game_object ? m_game_object->scene() : nullptr;
    if (!scene || !scene->routines()) {
        Log::Error(std::string("StartCoroutine: ") + type_name() + " is not in a running scene");
        return {};
    }
    if (!m_game_object->activeInHierarchy()) {
        Log::Error(std::string("Coroutine couldn't be started because the game object '") +
                   m_game_object->name() + "' is inactive!");
        return {};
    }
    return scene->routines()->Start(this, std::move(routine), std::move(name));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    handle.Stop();
}

void Component::StopAllCoroutines() {
    Scene* scene = m_game_object ? m_game_object->scene() : nullptr;
    if (scene && scene->routines())
        scene->routines()->StopAllFor(this);
}

void Component::CallOnDestroy() {
    if (!m_awoken || m_destroy_called)
        return;
    // Set before the hook, so a nested call from inside OnDestroy returns at the check above.
    m_destroy_called = true;
    OnDestroy();
}

void Component::RequestDestroy(float delay) {
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("Destroying the Transform component is not permitted; destroy the GameObject instead");
        return;
    }
    Scene* scene = m_game_object ? m_game_object->scene() : nullptr;
    if (!scene) {
        // With no scene to hold the queue, the delay is ignored and the component goes at once.
        DestroyNow();
        return;
    }
    scene->QueueDestroy(this, delay);
}

void Component::DestroyNow() {
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("Destroying the Transform component is not permitted; destroy the GameObject instead");
        return;
    }
    GameObject* owner = m_game_object;
    // Already being destroyed (here or with its object): the running destruction finishes the job.
    if (!owner || IsDestroyPending() || owner->m_destroying)
        return;
    // Marked before any hook runs, so a hook that destroys this component again returns at the
    // check above, and set_enabled calls no more hooks.
    MarkDestroyPending();
    if (Scene* scene = owner->scene()) {
        // A hook may destroy the owner, which frees this component with it.
        std::shared_ptr<ObjectLife> self_life = life();
        if (m_enable_called) {
            m_enable_called = false;
            OnDisable();
            if (!self_life->object)
                return;
        }
        CallOnDestroy();
        if (!self_life->object)
            return;
        // Routines stop after OnDestroy, which also catches those started from the hooks.
        if (scene->routines())
            scene->routines()->StopAllFor(this);
        scene->Unregister(this);
    }
    auto& list = owner->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Ownership moves out before the erase, which keeps this component alive while the
            // owner recomputes its hooks from a list that no longer holds it.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
            owner->RecomputePhysicsHooks();
            MarkDead();
            return;  // `doomed` frees this component
        }
    }
}

}  // namespace engine

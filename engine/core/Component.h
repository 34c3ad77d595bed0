#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// Declares the clone and type-name hooks of a concrete component class.
#define DECLARE_COMPONENT(ClassName)                                                                    \
public:                                                                                                 \
    static constexpr const char* kTypeName = #ClassName;                                                \
    const char* type_name() const override {                                                            \
        return kTypeName;                                                                               \
    }                                                                                                   \
    std::unique_ptr<::engine::Component> CloneComponent() const override {                              \
        return std::make_unique<ClassName>(*this);                                                      \
    }                                                                                                   \
    unsigned frame_hooks() const override {                                                             \
        return ::engine::FrameHookBits<decltype(&ClassName::FixedUpdate), decltype(&ClassName::Update), \
                                       decltype(&ClassName::LateUpdate)>();                             \
    }                                                                                                   \
    unsigned physics_hooks() const override {                                                           \
        return ::engine::PhysicsHookBits<                                                               \
            decltype(&ClassName::OnTriggerEnter), decltype(&ClassName::OnTriggerExit),                  \
            decltype(&ClassName::OnCollisionEnter), decltype(&ClassName::OnCollisionExit)>();           \
    }                                                                                                   \
                                                                                                        \
private:

/// Base of everything attached to a GameObject. Hooks are called by the scene in creation order:
/// `Awake` when the component first exists on an active object, `OnEnable`/`OnDisable` as it becomes
/// (in)active, `Start` before its first update, then `FixedUpdate`, `Update`, `LateUpdate` each frame,
/// and `OnDestroy` at the end.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual const char* type_name() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;

    /// The per-frame hooks a class overrides, so the scene calls only those (`FrameHook` bits).
    /// `DECLARE_COMPONENT` works them out from the class; a class without it counts as overriding all.
    enum FrameHook : unsigned { kFixedUpdateHook = 1u, kUpdateHook = 2u, kLateUpdateHook = 4u };
    static constexpr unsigned kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    virtual unsigned frame_hooks() const { return kAllFrameHooks; }

    /// The physics callbacks a class overrides, so the physics world sends only those (`PhysicsHook`
    /// bits). Worked out like `frame_hooks`; a class without `DECLARE_COMPONENT` counts as overriding all.
    enum PhysicsHook : unsigned {
        kTriggerEnterHook = 1u,
        kTriggerExitHook = 2u,
        kCollisionEnterHook = 4u,
        kCollisionExitHook = 8u,
    };
    static constexpr unsigned kAllPhysicsHooks =
        kTriggerEnterHook | kTriggerExitHook | kCollisionEnterHook | kCollisionExitHook;
    virtual unsigned physics_hooks() const { return kAllPhysicsHooks; }

    GameObject* gameObject() const { return m_game_object; }
    Transform* transform() const;
    /// The object's name (components share their object's name).
    const std::string& object_name() const;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and awake.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool include_inactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine owned by this component and runs its first step now. Returns an empty handle
    /// (and logs) when the object is inactive, as the original engine refuses it.
    RoutineHandle StartCoroutine(Routine routine, std::string name = {});
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}
    // Physics callbacks, delivered after the step that produced them.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    /// Called on each component of a clone after its whole subtree has been copied, before `Awake`.
    virtual void OnCloned() {}

    // Bookkeeping used by the scene.
    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }
    uint64_t creation_order() const { return m_creation_order; }

protected:
    /// Runs OnDestroy once, and only for a component that was awoken.
    void CallOnDestroy();
    void RequestDestroy(float delay) override;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Scene;
    GameObject* m_game_object = nullptr;
    uint64_t m_creation_order = 0;
    size_t m_registry_index = static_cast<size_t>(-1);
    uint32_t m_hook_index[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};  // place in the scene's hook lists
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enable_called = false;   // OnEnable ran and OnDisable has not yet
    bool m_destroy_called = false;  // OnDestroy ran
};

/// The `Component::FrameHook` bits of a class from the types of its FixedUpdate, Update and
/// LateUpdate: a hook whose member pointer is still Component's is not overridden.
template <class FixedUpdateMember, class UpdateMember, class LateUpdateMember>
constexpr unsigned FrameHookBits() {
    using Base = void (Component::*)();
    return (std::is_same_v<FixedUpdateMember, Base> ? 0u : Component::kFixedUpdateHook) |
           (std::is_same_v<UpdateMember, Base> ? 0u : Component::kUpdateHook) |
           (std::is_same_v<LateUpdateMember, Base> ? 0u : Component::kLateUpdateHook);
}

/// The `Component::PhysicsHook` bits of a class from the types of its four physics callbacks: a
/// callback whose member pointer is still Component's is not overridden.
template <class TriggerEnterMember, class TriggerExitMember, class CollisionEnterMember,
          class CollisionExitMember>
constexpr unsigned PhysicsHookBits() {
    using TriggerBase = void (Component::*)(Collider*);
    using CollisionBase = void (Component::*)(const Collision&);
    return (std::is_same_v<TriggerEnterMember, TriggerBase> ? 0u : Component::kTriggerEnterHook) |
           (std::is_same_v<TriggerExitMember, TriggerBase> ? 0u : Component::kTriggerExitHook) |
           (std::is_same_v<CollisionEnterMember, CollisionBase> ? 0u : Component::kCollisionEnterHook) |
           (std::is_same_v<CollisionExitMember, CollisionBase> ? 0u : Component::kCollisionExitHook);
}

}  // namespace engine

// GameObject completes the component templates above.
#include "engine/core/GameObject.h"

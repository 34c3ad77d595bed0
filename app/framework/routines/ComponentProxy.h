#pragma once
#include <functional>

#include "engine/core/Core.h"

/// Global scene object, created on demand and kept across scene loads, on which plain objects run
/// delayed actions; it also relays the engine's per-object callbacks as static events.
class ComponentProxy : public engine::Component {
    DECLARE_COMPONENT(ComponentProxy)

public:
    static constexpr const char* PROXY_OBJECT_NAME = "Component Proxy";

    static inline engine::Event<> OnUpdateEvent;
    static inline engine::Event<> OnLateUpdateEvent;
    static inline engine::Event<> OnFixedUpdateEvent;
    static inline engine::Event<bool> OnApplicationFocusEvent;
    static inline engine::Event<bool> OnApplicationPauseEvent;
    static inline engine::Event<> OnApplicationQuitEvent;
    /// Editor-only callbacks of the original engine; this engine has none, so they are never raised.
    static inline engine::Event<> OnDrawGizmosEvent;
    static inline engine::Event<> OnValidateEvent;
    /// Nothing raises it.
    static inline engine::Event<int> OnSceneLoadedEvent;

    /// The registered proxy, found or created on first use.
    static ComponentProxy* Instance();

    static engine::RoutineHandle ExecuteAfterDelay(float delay, std::function<void()> action);
    static engine::RoutineHandle ExecuteAfterFrames(int frameCount, std::function<void()> action);
    static engine::RoutineHandle ExecuteUponCondition(std::function<bool()> condition,
                                                      std::function<void()> action);
    static void ExecuteActionAfterFrames(int frameCount, std::function<void()> action);
    static engine::RoutineHandle Execute(engine::Routine routine);
    static void HaltRoutine(const engine::RoutineHandle& handle);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static inline engine::Handle<ComponentProxy> instance;
};

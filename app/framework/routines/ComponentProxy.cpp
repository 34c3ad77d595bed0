/*
 * Gives code without a component of its own a place to run routines and a way to hear engine
 * callbacks. Instance, Awake and OnDestroy together maintain one static handle: the first proxy
 * registers, a later one destroys itself, and the registered one clears the handle when it goes.
 * The events are static, so subscriptions do not depend on which proxy object is alive.
 */
#include "app/framework/routines/ComponentProxy.h"

#include "app/framework/routines/ComponentExtensions.h"

ComponentProxy* ComponentProxy::Instance() {
    if (ComponentProxy* current = instance.get())
        return current;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error("ComponentProxy: no running engine");
        return nullptr;
    }
    engine::Scene& scene = engine->scene();
    // A proxy placed in the scene may not have registered yet, so it is looked for before a new
    // one is made.
    ComponentProxy* proxy = scene.FindObjectOfType<ComponentProxy>();
    if (!proxy)
        proxy = scene.CreateGameObject(PROXY_OBJECT_NAME)->AddComponent<ComponentProxy>();
    // Adding the component may already have run Awake, which registers it. If not, it is
    // registered here, and a later Awake finds itself as the current one and does nothing.
    if (proxy && !instance) {
        instance = proxy;
        scene.DontDestroyOnLoad(proxy->gameObject());
    }
    return instance.get();
}

void ComponentProxy::Awake() {
    ComponentProxy* current = instance.get();
    if (!current) {
        instance = this;
        if (gameObject()->scene())
            gameObject()->scene()->DontDestroyOnLoad(gameObject());
    } else if (current != this) {
        engine::Log::Warning("There is already an instance create");
        // Destroys the whole game object, including any other components on it.
        engine::Object::Destroy(gameObject());
    }
}

void ComponentProxy::OnDestroy() {
    // A surplus proxy passes through here too and must not clear the registration of the one that
    // stays.
    if (instance.get() == this)
        instance.reset();
}

void ComponentProxy::Update() {
    if (!OnUpdateEvent.empty())
        OnUpdateEvent.Raise();
}
void ComponentProxy::LateUpdate() {
    if (!OnLateUpdateEvent.empty())
        OnLateUpdateEvent.Raise();
}
void ComponentProxy::FixedUpdate() {
    if (!OnFixedUpdateEvent.empty())
        OnFixedUpdateEvent.Raise();
}
void ComponentProxy::OnApplicationFocus(bool focused) {
    if (!OnApplicationFocusEvent.empty())
        OnApplicationFocusEvent.Raise(focused);
}
void ComponentProxy::OnApplicationPause(bool paused) {
    if (!OnApplicationPauseEvent.empty())
        OnApplicationPauseEvent.Raise(paused);
}
void ComponentProxy::OnApplicationQuit() {
    if (!OnApplicationQuitEvent.empty())
        OnApplicationQuitEvent.Raise();
}

// Without a running engine Instance gives null, which the extension logs before it returns an
// empty handle; the next two functions behave alike.
engine::RoutineHandle ComponentProxy::ExecuteAfterDelay(float delay, std::function<void()> action) {
    return ComponentExtensions::ExecuteAfterDelay_Extend(Instance(), delay, std::move(action));
}

engine::RoutineHandle ComponentProxy::ExecuteAfterFrames(int frameCount, std::function<void()> action) {
    return ComponentExtensions::ExecuteAfterFrames_Extend(Instance(), frameCount, std::move(action));
}

engine::RoutineHandle ComponentProxy::ExecuteUponCondition(std::function<bool()> condition,
                                                           std::function<void()> action) {
    return ComponentExtensions::ExecuteUponCondition_Extend(Instance(), std::move(condition),
                                                            std::move(action));
}

// Returns no handle, so the caller cannot cancel the action; without a proxy the action is
// dropped.
void ComponentProxy::ExecuteActionAfterFrames(int frameCount, std::function<void()> action) {
    if (ComponentProxy* proxy = Instance())
        proxy->StartCoroutine(ComponentExtensions::AfterFramesRoutine(frameCount, std::move(action)));
}

// The routine belongs to the proxy and therefore survives scene loads, unlike one started on an
// ordinary scene object.
engine::RoutineHandle ComponentProxy::Execute(engine::Routine routine) {
    ComponentProxy* proxy = Instance();
    if (!proxy)
        return {};
    return proxy->StartCoroutine(std::move(routine));
}

void ComponentProxy::HaltRoutine(const engine::RoutineHandle& handle) {
    handle.Stop();
}
